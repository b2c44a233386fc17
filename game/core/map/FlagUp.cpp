/*
 * Moves by a difference: from local y 0.5 with `poin` 3, the rise is 2.5.
 */
#include "game/core/map/FlagUp.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

void FlagUp::Flag() {
  engine::Tweens::MoveBy(transform(), engine::Vec3(0, poin - transform().localPosition().y, 0), time);
}
