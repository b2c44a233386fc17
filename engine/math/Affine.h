#pragma once
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace engine {

/// Affine 3D transform: a 3x3 linear part and a translation. Enough for translate-rotate-scale
/// chains of scene objects, including mirrored and zero scales.
struct Affine {
  float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Vec3 t{};

  static Affine TRS(Vec3 position, Quat rotation, Vec3 scale) {
    Affine a;
    const Vec3 cx = rotation * Vec3{scale.x, 0, 0};
    const Vec3 cy = rotation * Vec3{0, scale.y, 0};
    const Vec3 cz = rotation * Vec3{0, 0, scale.z};
    a.m[0][0] = cx.x; a.m[1][0] = cx.y; a.m[2][0] = cx.z;
    a.m[0][1] = cy.x; a.m[1][1] = cy.y; a.m[2][1] = cy.z;
    a.m[0][2] = cz.x; a.m[1][2] = cz.y; a.m[2][2] = cz.z;
    a.t = position;
    return a;
  }

  Vec3 Linear(Vec3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
  }
  Vec3 Point(Vec3 p) const { return Linear(p) + t; }

  Affine operator*(const Affine& o) const {
    Affine r;
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
    }
    r.t = Point(o.t);
    return r;
  }

  /// Inverse; a singular linear part (a zero scale) inverts as if that axis had a tiny scale, so
  /// points stay finite.
  Affine Inverse() const {
    const float a = m[0][0], b = m[0][1], c = m[0][2];
    const float d = m[1][0], e = m[1][1], f = m[1][2];
    const float g = m[2][0], h = m[2][1], k = m[2][2];
    const float A = e * k - f * h, B = -(d * k - f * g), C = d * h - e * g;
    float det = a * A + b * B + c * C;
    if (det > -1e-12f && det < 1e-12f) det = det < 0 ? -1e-12f : 1e-12f;
    const float inv = 1.0f / det;
    Affine r;
    r.m[0][0] = A * inv;
    r.m[0][1] = -(b * k - c * h) * inv;
    r.m[0][2] = (b * f - c * e) * inv;
    r.m[1][0] = B * inv;
    r.m[1][1] = (a * k - c * g) * inv;
    r.m[1][2] = -(a * f - c * d) * inv;
    r.m[2][0] = C * inv;
    r.m[2][1] = -(a * h - b * g) * inv;
    r.m[2][2] = (a * e - b * d) * inv;
    r.t = -r.Linear(t);
    return r;
  }
};

}  // namespace engine
