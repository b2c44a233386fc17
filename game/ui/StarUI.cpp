/*
 * Switches a star slot's lit icon, ignoring a missing one.
 */
#include "game/ui/StarUI.h"

void StarUI::SetOnStar(bool isOn) {
  if (iconOn) iconOn->SetActive(isOn);
}
