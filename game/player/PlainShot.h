#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/math/Vec.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/RoutineScheduler.h"

/// A plain pooled shot: it flies with `velocity` (x given for facing right, mirrored when spawned
/// facing left) and returns to the pool when it touches a solid body that is not the player, when
/// it leaves the camera's view, or after `lifeTime` seconds of game time at the latest.
class PlainShot final : public engine::Component {
 public:
  engine::Ref<engine::Rigidbody2D> rb;
  /// Launch velocity, units per second.
  engine::Vec2 velocity{9, 0};
  float lifeTime = 3;

  void OnEnable() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnBecameInvisible() override { Despawn(); }

  QR_FIELDS(PlainShot, rb, velocity, lifeTime)

 private:
  void Despawn();
  engine::Routine Expire();
};
