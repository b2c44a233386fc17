#pragma once
#include <cstdint>
#include <string>

#include "engine/anim/Affine2D.h"
#include "engine/math/Vec.h"

namespace engine {

/// One attachment picture of a posed skeleton, ready to draw. `transform` maps the unit square
/// centred on the origin (x right, y up) onto the picture's place in skeleton space (world units,
/// relative to the skeleton's object); a negative determinant means the picture is mirrored.
/// `color` already includes the skeleton, slot, skin and attachment colours. `region` names the
/// atlas picture; `regionIndex` is its index in SkeletonData::regions(), for caching look-ups.
struct PosedQuad {
  const std::string* region = nullptr;
  std::int32_t regionIndex = 0;
  std::int32_t slot = 0;
  Affine2D transform;
  Color color;
};

}  // namespace engine
