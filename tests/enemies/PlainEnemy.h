#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/math/Vec.h"
#include "engine/scene/GameObject.h"
#include "game/enemies/Enemy.h"

/// A family that adds nothing to Enemy: what every common enemy gets from the base alone. Made in
/// code with a dynamic body and a solid box of `size` standing on its feet, and no trigger box of
/// its own unless asked for.
class PlainEnemy final : public Enemy {
 public:
  static PlainEnemy& Make(engine::Vec2 feet, engine::Vec2 size = {0.6f, 0.6f}, bool withTrigger = false);

  QR_FIELDS_EXTEND(PlainEnemy, Enemy)
};
