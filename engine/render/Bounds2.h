#pragma once
#include <algorithm>

#include "engine/math/Vec.h"

namespace engine {

/// An axis-aligned rectangle in world units.
struct Bounds2 {
  Vec2 min{0, 0};
  Vec2 max{0, 0};

  static Bounds2 FromCenter(Vec2 center, Vec2 halfSize) { return {center - halfSize, center + halfSize}; }
  void Encapsulate(Vec2 p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
  }
  /// Touching edges count as overlapping, so a sprite exactly at the view's edge is still seen.
  bool Intersects(const Bounds2& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  Vec2 center() const { return (min + max) * 0.5f; }
  Vec2 size() const { return max - min; }
};

}  // namespace engine
