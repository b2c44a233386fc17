/*
 * Turns the button's clicks into broadcasts; without a button on the object it stays silent.
 */
#include "game/core/PlayAudioClick.h"

#include "engine/scene/GameObject.h"
#include "game/core/RxManager.h"

void PlayAudioClick::Awake() {
  thisButton = gameObject().GetComponent<engine::Button>();
  if (thisButton) thisButton->AddClickListener([] { RxManager::audioClick.OnNext(true); }, this);
}
