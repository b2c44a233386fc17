/*
 * Gives enemies their patrol bounds, ground and wall probes, and facing. Awake must run first,
 * because it records the bounds, the full hit points and the box offset that SwitchView mirrors.
 * The probes leave their ray hits in public fields.
 */
#include "game/enemies/BaseEnemy.h"

#include <cmath>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tweens.h"
#include "game/level/defs/TemplateDef.h"

void BaseEnemy::Awake() {
  TemplateDef::Build(gameObject());
  maxHP = hpEnemy;
  const engine::Vec3 p = transform().position();
  // The bounds are centred on the placed position: at x = 10 with sizeMove 4 they are 8 and 12.
  posXLeft = p.x - 0.5f * sizeMove;
  posXRight = p.x + 0.5f * sizeMove;
  posYDown = p.y - 0.5f * sizeMove;
  posYUp = p.y + 0.5f * sizeMove;
  if (box && box->Get() != nullptr) startOffsetBoxX = box->Get()->offset().x;
  rigid2D = gameObject().GetComponent<engine::Rigidbody2D>();
}

void BaseEnemy::OnDisable() { engine::Tweens::Kill(&transform()); }

bool BaseEnemy::IsOnGrounded() {
  const engine::Vec2 feet = transform().position().xy();
  const std::uint64_t frame = engine::Time::frameCount();
  // A repeated call in the same frame from the same spot reuses hit. Changing layerMove or
  // sizecheckGround in between does not cause a new cast.
  if (frame != groundProbeFrame_ || feet.x != groundProbeAt_.x || feet.y != groundProbeAt_.y) {
    hit = engine::Physics2D::Raycast(feet, engine::Vec2::Down(), sizecheckGround, layerMove);
    groundProbeFrame_ = frame;
    groundProbeAt_ = feet;
  }
  return static_cast<bool>(hit);
}

bool BaseEnemy::IsImpactRight() { return Impact(1, hitImpactRight); }

bool BaseEnemy::IsImpactLeft() { return Impact(-1, hitImpactLeft); }

bool BaseEnemy::Impact(float direction, engine::RaycastHit2D& result) const {
  const engine::Vec2 feet = transform().position().xy();
  const engine::Vec2 towards{direction, 0};
  result = engine::Physics2D::Raycast(feet + engine::Vec2{0, 1}, towards, sizeCheckImpact, layerImpact);
  // The low ray is cast only when the high one misses, so result describes the first ray that hit.
  if (!result) result = engine::Physics2D::Raycast(feet + engine::Vec2{0, 0.1f}, towards, sizeCheckImpact, layerImpact);
  return static_cast<bool>(result);
}

void BaseEnemy::SwitchView() {
  // Equal flags mean the art already faces the way of travel: left-facing art moving left stays
  // unturned. Taking fabs below makes repeated calls harmless, where a plain sign flip would turn
  // it back.
  const bool unturned = isMoveRight == isFirstViewRight;
  if (skeleton) {
    engine::Transform& art = skeleton->transform();
    engine::Vec3 scale = art.localScale();
    scale.x = unturned ? std::fabs(scale.x) : -std::fabs(scale.x);
    art.SetLocalScale(scale);
  }
  if (engine::BoxCollider2D* contactBox = box ? box->Get() : nullptr) {
    const engine::Vec2 offset = contactBox->offset();
    const float x = unturned ? startOffsetBoxX : -startOffsetBoxX;
    // Only on a turn: a new offset rebuilds the box's shapes.
    if (offset.x != x) contactBox->SetOffset({x, offset.y});
  }
}
