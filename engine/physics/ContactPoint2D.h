#pragma once
#include "engine/math/Vec.h"

namespace engine {

/// One point of a body contact, in world units. `normal` is a unit vector pointing from the other
/// collider towards the receiver of the callback: a body resting on the ground gets (0, 1), the
/// ground gets (0, -1). `separation` is negative while the shapes overlap.
struct ContactPoint2D {
  Vec2 point;
  Vec2 normal;
  float separation = 0;
};

}  // namespace engine
