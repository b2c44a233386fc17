/*
 * Starts a relative rise by yUp on each enable, after killing the transform's earlier tweens.
 */
#include "game/level/StarInBlock.h"

#include "engine/tween/Tweens.h"

void StarInBlock::OnEnable() {
  engine::Tweens::Kill(&transform());
  engine::Tweens::MoveY(transform(), yUp, timeMove).SetRelative().SetEase(engine::Ease::OutBack);
}
