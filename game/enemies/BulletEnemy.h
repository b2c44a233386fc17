#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/math/Vec.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/player/PlainShot.h"

class BasePlayer;

/// The generic enemy shot (pooled): it grows as it flies straight with `velocity` on the hurting
/// layer (15), breaks on any body, and leaves with the view. The dino's tongue can catch it: 0.32 s
/// later it flies back as the dino's shot (`bulletPlayer`, switched off in the template). Once
/// caught it stays out of the way until it returns to the pool, and comes back as an enemy shot.
class BulletEnemy final : public engine::Component {
 public:
  /// Its own body, found when it is created.
  engine::Ref<engine::Rigidbody2D> rb;
  /// Launch velocity, units per second.
  engine::Vec2 velocity{-4, 0};
  /// The player-shot component on the same object, off while this is an enemy shot.
  engine::Ref<PlainShot> bulletPlayer;
  /// The dino whose tongue caught it.
  engine::Ref<BasePlayer> dino;

  /// Turns the caught shot into the dino's shot.
  void ShootByDino();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnBecameInvisible() override { Despawn(); }

  QR_FIELDS(BulletEnemy, velocity, bulletPlayer)

 private:
  void Despawn();
  bool IsEnemyShot() const;

  /// Caught by a tongue and not yet back in the pool.
  bool caught_ = false;
};
