#pragma once
#include <cmath>

#include "engine/math/Vec.h"

namespace engine {

/// A 2D affine map: x' = a*x + b*y + tx, y' = c*x + d*y + ty. Bone and attachment poses in
/// skeleton space (world units, y up, angles in degrees counter-clockwise).
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  /// Translate, then rotate, then scale: the pose of a bone relative to its parent.
  static Affine2D TRS(float x, float y, float rotationDegrees, float scaleX, float scaleY) {
    const float radians = rotationDegrees * 0.017453292519943295f;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    return {cosine * scaleX, -sine * scaleY, sine * scaleX, cosine * scaleY, x, y};
  }

  Affine2D operator*(const Affine2D& o) const {
    return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c,
            c * o.b + d * o.d, a * o.tx + b * o.ty + tx, c * o.tx + d * o.ty + ty};
  }
  Vec2 Point(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
  Vec2 Linear(Vec2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
  float Determinant() const { return a * d - b * c; }
};

}  // namespace engine
