#include "game/level/CheckPlayer.h"

#include "engine/log/Log.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/GameObject.h"
#include "game/level/Block.h"
#include "game/level/defs/TemplateDef.h"
#include "game/player/PlayerController.h"

namespace {

/// The head probe's answer of the bumper: the hero's own probe. A body without one (the mount,
/// until it has a probe of its own) names no box.
engine::BoxCollider2D* HeadProbe(engine::GameObject& bumper) {
  if (auto* hero = bumper.GetComponent<PlayerController>()) return hero->GetCurrentBrick();
  return nullptr;
}

bool IsBigOrMount(const engine::GameObject& bumper) {
  const auto* body = bumper.GetComponent<BasePlayer>();
  return body != nullptr && (body->powerup->growUp || body->powerup->dino);
}

}  // namespace

void CheckPlayer::Awake() {
  TemplateDef::Build(gameObject());
  box = gameObject().GetComponent<engine::BoxCollider2D>();
}

void CheckPlayer::OnCollisionEnter2D(const engine::Collision2D& collision) {
  engine::GameObject* bumper = collision.gameObject();
  if (bumper == nullptr || !bumper->CompareTag("Player") || collision.rigidbody == nullptr) return;
  // When the head touches two blocks, only the one the probe names (over the left top corner) reacts.
  if (!box || HeadProbe(*bumper) != box.Get()) return;
  if (collision.contactCount == 0) return;
  const engine::Vec2 normal = collision.GetContact(0).normal;
  if (normal.SqrMagnitude() == 0) return;
  if (engine::Vec2::Angle(engine::Vec2::Down(), normal) != 180.0f) return;
  if (IsBigOrMount(*bumper)) {
    if (Block* block = gameObject().GetComponentInParent<Block>(true)) block->isGrow = true;
  }
  if (!action) {
    engine::Log::Error("TriggerAction is null");
    return;
  }
  action(*collision.rigidbody);
}
