#include "game/core/map/MapPiece.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"

void MapTrigger::Awake() {
  if (!boxTrigger) boxTrigger = gameObject().GetComponent<engine::BoxCollider2D>();
  if (!boxTrigger) {
    auto& made = gameObject().AddComponent<engine::BoxCollider2D>();
    made.SetSize(size);
    boxTrigger = &made;
  }
  if (!boxTrigger->isTrigger()) boxTrigger->SetTrigger(true);
}

bool MapTrigger::IsArmedAndPlayer(const engine::Collider2D& other) const {
  return boxTrigger && boxTrigger->enabled() && other.gameObject().CompareTag("Player");
}
