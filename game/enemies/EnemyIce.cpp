// The frozen block's life: freezing, its frame (kicked or resting, thawing), the hero's trigger on
// it, and shattering.
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tweens.h"
#include "game/core/CollisionLayers.h"
#include "game/enemies/Enemy.h"
#include "game/level/OneShot.h"
#include "game/player/TriggerInPlayer.h"

namespace {
constexpr float kUnderWaterIceMass = 9;
}  // namespace

void Enemy::Freeze() {
  PlayOneShot(audioFreezeEnemy);
  SetSkeletonTimeScale(0);  // the animation stops on its current pose
  state = stateEnemy;
  stateEnemy = StateEnemy::Ice;
  ShowIce(true);
  if (rigid2D) {
    rigid2D->SetBodyType(engine::RigidbodyType2D::Dynamic);
    if (isUnderWater) rigid2D->SetMass(kUnderWaterIceMass);
    rigid2D->SetVelocity({});
  }
  engine::Tweens::Pause(&transform());
  timeIce = 0;
}

void Enemy::Thaw() {
  stateEnemy = state;
  SetSkeletonTimeScale(1);
  ShowIce(false);
  engine::Tweens::Play(&transform());  // paused tweens go on from where they stopped
}

void Enemy::UpdateIce() {
  timeIce += engine::Time::deltaTime();
  const engine::Vec2 velocity = rigid2D ? rigid2D->velocity() : engine::Vec2{};
  if (velocity.y != 0) lastVelocityY = velocity.y;
  const int layer = gameObject().layer();
  if (layer == CollisionLayers::SlidingKiller) {
    if (IsImpactRight() || IsImpactLeft()) {
      Shatter();
      return;
    }
    if (rigid2D) rigid2D->SetVelocity({VelocityXSign() * velocityInIce, velocity.y});
    return;  // a kicked block never thaws
  }
  if (timeIce >= timeInIce && layer == CollisionLayers::Enemy && velocity.SqrMagnitude() < 1e-10f) Thaw();
}

void Enemy::IceTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& touching = other.gameObject();
  if (touching.layer() != CollisionLayers::PlayerDamage) return;
  TriggerInPlayer* hero = touching.GetComponent<TriggerInPlayer>();
  if (hero == nullptr) return;
  if (hero->GetImmortal()) {
    Shatter();
  } else if (IsAbove(touching)) {
    hero->PlayerElastic();
    Shatter();
  } else if (gameObject().layer() == CollisionLayers::SlidingKiller) {
    hero->PlayerDie();
  } else {
    gameObject().SetLayer(CollisionLayers::SlidingKiller);
    // Facing right is no turn about the vertical axis on the trigger's parent (the hero).
    const engine::GameObject* heroObject = touching.parent() != nullptr ? touching.parent() : &touching;
    isMoveRight = std::fabs(heroObject->transform().rotation().y) < 1e-4f;
    if (rigid2D) rigid2D->SetVelocity({VelocityXSign() * velocityInIce, rigid2D->velocity().y});
  }
}

void Enemy::Shatter() {
  ShowIce(false);
  SetSkeletonTimeScale(1);
  PlayOneShot(audioFreezeEnemyBreak);
  EffectDieMove();
}
