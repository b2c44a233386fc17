/*
 * Gives a map piece a trigger box and an armed state that decides whether a touch by the player
 * counts. Awake secures the box; disarming and rearming switch flag and collider together.
 */
#include "game/core/map/MapPiece.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"

void MapTrigger::Awake() {
  // An assigned box wins, then one on the object; a new one is made last, and size applies to that
  // one alone.
  if (!boxTrigger) boxTrigger = gameObject().GetComponent<engine::BoxCollider2D>();
  if (!boxTrigger) {
    auto& made = gameObject().AddComponent<engine::BoxCollider2D>();
    made.SetSize(size);
    boxTrigger = &made;
  }
  if (!boxTrigger->isTrigger()) boxTrigger->SetTrigger(true);
}

bool MapTrigger::IsArmedAndPlayer(const engine::Collider2D& other) const {
  return !disarmed_ && other.gameObject().CompareTag("Player");
}

void MapTrigger::Disarm() {
  disarmed_ = true;
  if (boxTrigger) boxTrigger->SetEnabled(false);
}

void MapTrigger::Rearm() {
  disarmed_ = false;
  if (boxTrigger) boxTrigger->SetEnabled(true);
}

void MapTrigger::PlayOnce(const engine::Ref<engine::SkeletonAnimation>& skeleton, std::string_view name) {
  // Plays on track 0 without looping; does nothing until the skeleton has a state.
  if (skeleton && skeleton->state() != nullptr) skeleton->state()->SetAnimation(0, name, false);
}
