/*
 * Runs a common enemy's frame and decides what each contact does to it or to the hero. Update
 * skips a dying enemy, sends a frozen one to UpdateIce and leaves the others to ActiveUpdate.
 * Movement, triggers and body contacts all read stateEnemy, so a change made by one handler alters
 * what the next one does. BeginDeath and ContactLayer work as a pair, keeping a dying enemy's
 * earlier layer readable for the rest of that frame.
 */
#include "game/enemies/Enemy.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Clock.h"
#include "game/core/CollisionLayers.h"
#include "game/player/PlayerController.h"
#include "game/player/TriggerInPlayer.h"

void Enemy::Update() {
  if (stateEnemy == StateEnemy::Die) return;
  if (stateEnemy == StateEnemy::Ice) {
    UpdateIce();
    return;
  }
  // IsDead is virtual, so a family may count as dead in a state other than Die.
  if (IsDead()) return;
  ActiveUpdate();
}

void Enemy::MoveEvenlyHorizontal() {
  engine::Rigidbody2D* body = rigid2D.Get();
  const bool moving = body != nullptr && body->bodyType() != engine::RigidbodyType2D::Static;
  switch (stateEnemy) {
    case StateEnemy::Move: {
      if (!IsOnGrounded()) return;  // falls without air control
      // The direction changes only beyond a bound and is kept in between: with bounds 8 and 12, an
      // enemy at 12.1 turns left and keeps going until it is below 8.
      const float x = transform().position().x;
      if (x < posXLeft) {
        isMoveRight = true;
      } else if (x > posXRight) {
        isMoveRight = false;
      }
      if (moving) body->SetVelocity({VelocityXSign() * velocityX, body->velocity().y});
      return;
    }
    case StateEnemy::Walk:
    case StateEnemy::FreeMove:
      if (!moving) return;
      // The wall probes run only in the air. Without the branch below, an airborne enemy would
      // keep pushing into the wall.
      if (IsOnGrounded() || (!IsImpactRight() && !IsImpactLeft())) {
        FreeMoveHorizontal();
      } else {
        body->SetVelocity({0, body->velocity().y});  // in the air against a wall: slide down it
      }
      return;
    default:
      return;
  }
}

void Enemy::MoveEventlyVertical() {
  if (stateEnemy != StateEnemy::Move || !rigid2D) return;
  const float y = transform().position().y;
  if (y < posYDown) {
    isMoveRight = true;
  } else if (y > posYUp) {
    isMoveRight = false;
  }
  rigid2D->SetVelocity({0, VelocityXSign() * velocityY});
}

void Enemy::FreeMoveHorizontal() {
  if (rigid2D) rigid2D->SetVelocity({VelocityXSign() * velocityX, rigid2D->velocity().y});
}

bool Enemy::IsAbove(const engine::GameObject& heroTrigger) const {
  return heroTrigger.transform().position().y - transform().position().y > heightDetectDie;
}

void Enemy::StandardContactRule(engine::Collider2D& other) {
  if (stateEnemy == StateEnemy::Ice) {
    IceTriggerEnter2D(other);
    return;
  }
  if (IsDead()) return;
  engine::GameObject& touching = other.gameObject();
  const int layer = touching.layer();
  if (layer == CollisionLayers::PlayerDamage) {
    TriggerInPlayer* hero = touching.GetComponent<TriggerInPlayer>();
    if (hero == nullptr) return;
    // Immortality comes first, so an immortal hero also kills an enemy that cannot be stomped. The
    // height test is strict: a hero exactly heightDetectDie above is hurt.
    if (hero->GetImmortal()) {
      EffectDieMove();
    } else if (CanBeStomped() && IsAbove(touching)) {
      Stomped(*hero);
    } else {
      hero->PlayerDie();
    }
  } else if ((layer == CollisionLayers::PlayerShot && other.isTrigger()) ||
             (layer == CollisionLayers::Water && !isUnderWater)) {
    // Only shots and kill zones that are triggers: a solid shot crossing the enemy's trigger box
    // is the body rule's (so that an ice shot freezes and a shot-proof enemy survives).
    EffectDieMove();
  }
}

void Enemy::Stomped(TriggerInPlayer& hero) {
  hero.PlayerElastic();
  EffectDieMove();
}

void Enemy::OnCollisionEnter2D(const engine::Collision2D& collision) {
  const engine::GameObject* other = collision.gameObject();
  if (other == nullptr || IsDead()) return;
  const int layer = ContactLayer(*other);
  if (stateEnemy == StateEnemy::Ice) {
    // Only a first contact whose normal points exactly up is a landing. Once the block has fallen,
    // lastVelocityY is no longer 0, so its landing shatters it.
    const bool landing = collision.contactCount > 0 && collision.GetContact(0).normal == engine::Vec2::Up();
    // A block resting where it froze meets the ground again without breaking.
    if (landing && lastVelocityY == 0 && layer != CollisionLayers::PlayerShot) return;
    Shatter();
    return;
  }
  // This check ignores isCantDieByFireBullet, so a sliding block or shell also kills an enemy that
  // shots leave unharmed.
  if (layer == CollisionLayers::SlidingKiller) {
    EffectDieMove();
  } else if (layer == CollisionLayers::PlayerShot && !isCantDieByFireBullet) {
    // An enemy without an ice object cannot freeze, so an ice shot falls through to the ordinary
    // death.
    if (other->CompareTag("IceBullet") && ice) {
      Freeze();
      return;
    }
    if (ice) {
      ShowIce(false);
      if (skeleton && skeleton->isActiveAndEnabled()) SetSkeletonTimeScale(1);
    }
    EffectDieMove();
  }
}

void Enemy::OnCollisionStay2D(const engine::Collision2D& collision) {
  if (stateEnemy == StateEnemy::Ice || IsDead()) return;
  engine::GameObject* other = collision.gameObject();
  if (other == nullptr || !other->CompareTag("Player")) return;
  // Unlike IsAbove, this compares the position of the hero's own body object, and a height exactly
  // at the limit spares him.
  if (other->transform().position().y - transform().position().y >= heightDetectDie) return;
  if (auto* hero = other->GetComponent<PlayerController>()) hero->PlayerDie();
}

int Enemy::ContactLayer(const engine::GameObject& other) {
  const auto* enemy = other.GetComponent<Enemy>();
  // deathFrame_ starts at UINT64_MAX, so an enemy that has not begun to die reports its current
  // layer.
  if (enemy != nullptr && enemy->deathFrame_ == engine::Time::frameCount()) return enemy->layerAtDeath_;
  return other.layer();
}

// Call this before the death changes the object's layer, or the new layer is the one saved.
void Enemy::BeginDeath() {
  layerAtDeath_ = gameObject().layer();
  deathFrame_ = engine::Time::frameCount();
}

// Does nothing without a skeleton or while its state() is null, so callers need no check.
void Enemy::PlayAnimation(const char* name, bool loop) {
  if (skeleton && skeleton->state() != nullptr) skeleton->state()->SetAnimation(0, name, loop);
}

void Enemy::ShowIce(bool shown) {
  if (ice) ice->SetActive(shown);
}

void Enemy::SetSkeletonTimeScale(float scale) {
  if (skeleton) skeleton->timeScale = scale;
}
