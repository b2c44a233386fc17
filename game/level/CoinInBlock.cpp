/*
 * Runs one pop per activation: OnEnable starts the rise, and its completion credits the coin and
 * returns the object to the pool.
 */
#include "game/level/CoinInBlock.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/SmartPool.h"

void CoinInBlock::OnEnable() {
  // Pooled objects are reused, so a tween left from an earlier use must not compete with the new
  // one.
  engine::Tweens::Kill(&transform());
  engine::Tweens::MoveY(transform(), yUp, timeMove)
      .SetRelative()
      .SetEase(engine::Ease::OutBack)
      .OnComplete([self = engine::Ref<CoinInBlock>(this)] {
        if (self) self->Credit();
      });
}

void CoinInBlock::Credit() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudioCoin();
  if (coin) {
    GameManager::Instance()->AddCoin(coin->valueCoin);
    if (coin->effectCoin) SmartPool::Instance()->Spawn(coin->effectCoin, transform().position());
  }
  // Comes last because the sparkle above still needs this object's position.
  SmartPool::Instance()->Despawn(gameObject());
}
