#include "game/enemies/Mushroom.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/CollisionLayers.h"
#include "game/core/GameManager.h"
#include "game/core/SmartPool.h"
#include "game/level/OneShot.h"
#include "game/player/TriggerInPlayer.h"

namespace {
constexpr float kFlatTime = 1;
constexpr float kFadeTime = 1;
}  // namespace

void Mushroom::Start() {
  stateEnemy = StateEnemy::Move;
  PlayAnimation(velocityX <= 0 ? "idle" : "move", true);
}

void Mushroom::ActiveUpdate() {
  if (velocityX <= 0) return;  // a standing mushroom never moves or turns
  MoveEvenlyHorizontal();
  if (IsOnGrounded()) {
    if (IsImpactLeft()) {
      isMoveRight = true;
    } else if (IsImpactRight()) {
      isMoveRight = false;
    }
  } else if (stateEnemy != StateEnemy::FreeMove) {
    // It walked off its ground: from now on it walks on and ignores its patrol bounds.
    stateEnemy = StateEnemy::FreeMove;
    PlayAnimation("move", true);
  }
  SwitchView();
}

void Mushroom::Stomped(TriggerInPlayer& hero) {
  // The squash leaves stateEnemy as it was: the static body and the dead layer keep it inert.
  squashed_ = true;
  PlayAnimation("die2", false);
  if (rigid2D) rigid2D->SetBodyType(engine::RigidbodyType2D::Static);
  gameObject().SetLayer(CollisionLayers::Dead);
  PlayOneShot(audioEnemyDie);
  const engine::Vec3 position = transform().position();
  GameManager& manager = *GameManager::Instance();
  manager.SpawnScoreInMap(TypeOfBonusScore::KillEnemy, position);
  if (effectDie) {
    if (SmartPool* pool = SmartPool::Instance()) pool->Spawn(effectDie, position);
  }
  hero.PlayerElastic();
  manager.DelayByTime(
      kFlatTime,
      [self = engine::Ref<Mushroom>(this)] {
        if (self) self->FadeOut();
      },
      &gameObject());
}

void Mushroom::FadeOut() {
  engine::Tweens::To([this] { return color; },
                     [this](engine::Color value) {
                       color = value;
                       if (skeleton) skeleton->SetColor(value);
                     },
                     engine::Color(1, 1, 1, 0), kFadeTime)
      .SetTarget(this)
      .OnComplete([self = engine::Ref<Mushroom>(this)] {
        if (self) engine::GameObject::Destroy(self->gameObject());
      });
}
