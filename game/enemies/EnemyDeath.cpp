// The two deaths every common enemy shares.
#include "engine/anim/SkeletonRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/CollisionLayers.h"
#include "game/core/GameManager.h"
#include "game/core/SmartPool.h"
#include "game/enemies/Enemy.h"
#include "game/level/OneShot.h"

namespace {
constexpr float kRemoveAfter = 3;
constexpr engine::Vec2 kHop{0, 8};
constexpr float kCorpseGravity = 4;
constexpr float kCorpseDrag = 2;
constexpr float kCorpseMass = 2;
constexpr float kFallDistance = 15;
constexpr float kFallTime = 0.8f;

void DrawAsDead(engine::SkeletonAnimation& skeleton) {
  if (auto* renderer = skeleton.gameObject().GetComponent<engine::SkeletonRenderer>()) {
    renderer->SetSortingLayerName("Die");
  }
}
}  // namespace

// Death by physics: the corpse hops up and then drops under its own gravity. Shatter ends here
// too, after it has restored the skeleton's time scale, without which "die" would stay frozen.
// IsDead is virtual, so a squashed mushroom also returns at once and scores no second time.
void Enemy::EffectDieMove() {
  if (IsDead()) return;  // death is final: a second killing contact changes nothing
  BeginDeath();
  // A tween left running or paused on this transform could go on setting its position against the
  // physics body.
  engine::Tweens::Kill(&transform());
  stateEnemy = StateEnemy::Die;
  if (skeleton && skeleton->state() != nullptr) {
    skeleton->state()->ClearTracks();
    DrawAsDead(*skeleton);
    PlayAnimation("die", false);
  }
  gameObject().SetLayer(CollisionLayers::Dead);
  if (rigid2D) {
    // Gravity acts only on a dynamic body, so an enemy with another body type would not fall.
    rigid2D->SetBodyType(engine::RigidbodyType2D::Dynamic);
    rigid2D->SetVelocity(kHop);
    rigid2D->SetGravityScale(kCorpseGravity);
    rigid2D->SetDrag(kCorpseDrag);
    rigid2D->SetMass(kCorpseMass);
  }
  FinishDeath();
}

// Death by tween instead of physics. Old tweens are killed before the fall is added, since killing
// them afterwards would remove the fall as well.
void Enemy::EffectDieFly() {
  if (IsDead()) return;
  BeginDeath();
  engine::Tweens::Kill(&transform());
  stateEnemy = StateEnemy::Die;
  if (skeleton) DrawAsDead(*skeleton);
  PlayAnimation("die", false);
  // The fall is relative and starts slowly: an enemy dying at y = 4 has dropped 3.75 units after
  // 0.4 s and ends at y = -11 after 0.8 s, well before its removal at 3 s.
  engine::Tweens::MoveY(transform(), -kFallDistance, kFallTime).SetRelative().SetEase(engine::Ease::InQuad);
  FinishDeath();
}

void Enemy::FinishDeath() {
  PlayOneShot(audioEnemyDie);
  const engine::Vec3 position = transform().position();
  if (effectDie) {
    if (SmartPool* pool = SmartPool::Instance()) pool->Spawn(effectDie, position);
  }
  GameManager& manager = *GameManager::Instance();
  manager.SpawnScoreInMap(TypeOfBonusScore::KillEnemy, position);
  manager.DelayByTime(
      kRemoveAfter,
      [self = engine::Ref<Enemy>(this)] {
        // The enemy may already be gone when the delay ends, so the reference is tested first.
        if (self) engine::GameObject::Destroy(self->gameObject());
      },
      &gameObject());
}
