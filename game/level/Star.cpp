#include "game/level/Star.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameManager.h"
#include "game/core/SmartPool.h"
#include "game/level/OneShot.h"
#include "game/ui/GamePlayPanel.h"

void Star::OnTriggerEnter2D(engine::Collider2D& other) {
  if (collected_ || !other.gameObject().CompareTag("Player")) return;
  // Destruction waits for the end of the frame; a second touch before it must not count twice.
  collected_ = true;
  PlayOneShot(audioQuimoCollectStar);
  const engine::Vec3 position = transform().position();
  GamePlayPanel::transStar = position;  // the HUD's star flies from here
  GameManager& manager = *GameManager::Instance();
  manager.SetStarInCurrentMap();
  manager.SpawnScoreInMap(TypeOfBonusScore::EatStar, position);
  if (effectStar) SmartPool::Instance()->Spawn(effectStar, position);
  engine::GameObject::Destroy(gameObject());
}
