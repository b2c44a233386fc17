/*
 * Takes the object's own button when none is set, and makes its click switch the whole object off.
 */
#include "game/ui/ButtonDownInGameplay.h"

#include "engine/scene/GameObject.h"

void ButtonDownInGameplay::Awake() {
  if (!buttonDown) buttonDown = gameObject().GetComponent<engine::Button>();
  if (buttonDown) buttonDown->AddClickListener([this] { gameObject().SetActive(false); }, this);
}
