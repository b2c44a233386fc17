/*
 * Floats a score text upwards and pays its points into the map score when the move ends. Enabling
 * starts the tween, whose completion calls Arrive; disabling kills it, so a text removed early
 * never pays.
 */
#include "game/ui/TextBonusCore.h"

#include <string>

#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"
#include "game/core/SmartPool.h"

void TextBonusCore::SetScoreCurrent(int score) {
  scoreCurrent = score;
  if (textScore) textScore->text = std::to_string(score);
}

void TextBonusCore::OnEnable() {
  if (textScore) textScore->SetSortingLayerName(kSortingLayer);
  const engine::Vec3 from = transform().position();
  const float r = engine::Random::Range(-kDrift, kDrift);
  rise_ = engine::Tweens::Move(transform(), {from.x + r, from.y + kRise, 0}, kRiseSeconds).OnComplete([this] { Arrive(); });
}

void TextBonusCore::OnDisable() {
  // Returned to the pool some other way (its map destroyed): the points go with it.
  rise_.Kill();
}

void TextBonusCore::Arrive() {
  if (GameManager::HasInstance()) GameManager::Instance()->SetScoreInCurrentMap(scoreCurrent);
  // Without a pool the text is only switched off, which ends in OnDisable as well.
  if (SmartPool* pool = SmartPool::HasInstance() ? SmartPool::Instance() : nullptr) {
    pool->Despawn(gameObject());
  } else {
    gameObject().SetActive(false);
  }
}
