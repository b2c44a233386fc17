/*
 * Labels the post on start and, on the hero's first touch, announces it through RxManager and
 * GameManager.
 */
#include "game/core/map/CheckPoint1.h"

#include <string>

#include "game/core/GameManager.h"
#include "game/core/RxManager.h"

void CheckPoint1::Start() {
  // Sibling indices start at 0, so with a factor of 50 the third sibling reads 50 * (2 + 1) =
  // "150M".
  if (textInCheckpoint) textInCheckpoint->text = std::to_string(factorMeter * (gameObject().SiblingIndex() + 1)) + "M";
}

void CheckPoint1::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!IsArmedAndPlayer(other)) return;
  PlayOnce(anim, "CheckPointOpen");
  // Map subscribes to this and appends the post to its list of reached checkpoints.
  RxManager::AddCheckPoint.OnNext(this);
  if (audioCheckIn != nullptr) RxManager::playAudioE.OnNext(audioCheckIn);
  if (GameManager* manager = GameManager::Instance()) {
    manager->SpawnScoreInMap(TypeOfBonusScore::FinishCheckpoint, transform().position());
  }
  Disarm();
}
