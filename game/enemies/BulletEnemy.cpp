#include "game/enemies/BulletEnemy.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/CollisionLayers.h"
#include "game/core/SmartPool.h"
#include "game/enemies/DinoTongue.h"
#include "game/level/defs/TemplateDef.h"
#include "game/player/BasePlayer.h"

namespace {
constexpr engine::Vec3 kLaunchScale{0.2f, 0.2f, 0};
constexpr float kGrownScale = 1.5f;
constexpr float kGrowTime = 0.5f;
constexpr float kSpitDelay = 0.32f;
constexpr float kPlayerShotGravity = 5;

DinoTongue* TongueOf(engine::GameObject& object) {
  for (const auto& component : object.components()) {
    if (auto* tongue = dynamic_cast<DinoTongue*>(component.get())) return tongue;
  }
  return nullptr;
}
}  // namespace

void BulletEnemy::Awake() {
  TemplateDef::Build(gameObject());
  rb = gameObject().GetComponent<engine::Rigidbody2D>();
  // The body is made from the template's definition, after the template's references resolve.
  if (bulletPlayer && !bulletPlayer->rb) bulletPlayer->rb = rb;
}

void BulletEnemy::OnEnable() {
  caught_ = false;
  CancelInvoke();  // a spit still due from the copy's last flight must not reach this one
  if (bulletPlayer) bulletPlayer->SetEnabled(false);
  gameObject().SetLayer(CollisionLayers::HurtPlayer);
  engine::Tweens::Kill(&transform());
  transform().SetLocalScale(kLaunchScale);
  engine::Tweens::Scale(transform(), kGrownScale, kGrowTime);
  if (rb) {
    rb->SetGravityScale(0);
    rb->SetVelocity(velocity);
  }
}

void BulletEnemy::OnDisable() {
  // Back in the pool: a spit still due is dropped and the next spawn is an enemy shot again.
  caught_ = false;
  CancelInvoke();
  if (bulletPlayer) bulletPlayer->SetEnabled(false);
  dino.Reset();
}

bool BulletEnemy::IsEnemyShot() const { return !caught_ && gameObject().layer() == CollisionLayers::HurtPlayer; }

void BulletEnemy::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (!IsEnemyShot()) return;
  const engine::GameObject* other = collision.gameObject();
  if (other != nullptr && other->layer() == CollisionLayers::Tongue) return;
  Despawn();
}

void BulletEnemy::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!IsEnemyShot()) return;
  engine::GameObject& touching = other.gameObject();
  const int layer = touching.layer();
  if (layer == CollisionLayers::PlayerDamage) return;  // the hero's trigger hurts the hero itself
  DinoTongue* tongue = layer == CollisionLayers::Tongue ? TongueOf(touching) : nullptr;
  if (tongue == nullptr) {
    Despawn();
    return;
  }
  caught_ = true;
  dino = tongue->TongueDino();
  tongue->HoldItem(gameObject());
  gameObject().SetLayer(CollisionLayers::PlayerShot);
  Invoke(kSpitDelay, [self = engine::Ref<BulletEnemy>(this)] {
    if (self) self->ShootByDino();
  });
}

void BulletEnemy::ShootByDino() {
  if (!caught_) return;
  gameObject().SetLayer(CollisionLayers::PlayerShot);
  if (bulletPlayer) {
    // The shot leaves in the dino's facing direction.
    if (dino) transform().SetRotation(dino->transform().rotation());
    bulletPlayer->SetEnabled(true);
  }
  if (rb) rb->SetGravityScale(kPlayerShotGravity);
}

void BulletEnemy::Despawn() {
  if (!gameObject().activeSelf()) return;
  if (SmartPool* pool = SmartPool::Instance()) pool->Despawn(gameObject());
}
