#pragma once
#include <cmath>

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace engine {

class Transform;

/// The plane-of-play part of a transform: a 2x2 linear map (columns `x` and `y`) and a translation.
/// Scene rotations are turns about z and half turns about y (facing), which never mix depth into
/// the plane, so composing these 2D parts down a parent chain is exact.
struct PlaneAffine {
  Vec2 x{1, 0};
  Vec2 y{0, 1};
  Vec2 t{};

  Vec2 Linear(Vec2 v) const { return x * v.x + y * v.y; }
  Vec2 Point(Vec2 p) const { return Linear(p) + t; }
  float Determinant() const { return x.x * y.y - y.x * x.y; }
  /// The larger stretch of the two axes (what radii scale by).
  float MaxScale() const { return std::fmax(x.Magnitude(), y.Magnitude()); }

  PlaneAffine operator*(const PlaneAffine& o) const { return {Linear(o.x), Linear(o.y), Point(o.t)}; }
  bool operator==(const PlaneAffine& o) const {
    return x.x == o.x.x && x.y == o.x.y && y.x == o.y.x && y.y == o.y.y && t.x == o.t.x && t.y == o.t.y;
  }

  /// Equal but for rounding (a pose rotated and rotated back is not exact); shapes only care about
  /// real changes.
  static bool Near(const PlaneAffine& a, const PlaneAffine& b) {
    const auto near = [](float p, float q) { return std::fabs(p - q) <= 1e-5f * (1.0f + std::fabs(p)); };
    return near(a.x.x, b.x.x) && near(a.x.y, b.x.y) && near(a.y.x, b.y.x) && near(a.y.y, b.y.y) &&
           near(a.t.x, b.t.x) && near(a.t.y, b.t.y);
  }

  /// Inverse; a singular map (a zero scale) inverts as if that axis had a tiny scale.
  PlaneAffine Inverse() const {
    float det = Determinant();
    if (det > -1e-12f && det < 1e-12f) det = det < 0 ? -1e-12f : 1e-12f;
    const float inv = 1.0f / det;
    PlaneAffine r;
    r.x = {y.y * inv, -x.y * inv};
    r.y = {-y.x * inv, x.x * inv};
    r.t = -r.Linear(t);
    return r;
  }

  /// The angle (radians) a body takes for this map: the direction of its y axis, so that a mirror
  /// in x (facing left) keeps the angle of the unmirrored pose.
  float Angle() const { return std::atan2(-y.x, y.y); }

  /// The local pose of one scene object (position, rotation, scale) projected on the plane.
  static PlaneAffine FromLocal(Vec3 position, Quat q, Vec3 scale) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, wz = q.w * q.z;
    PlaneAffine a;
    a.x = Vec2{1 - 2 * (yy + zz), 2 * (xy + wz)} * scale.x;
    a.y = Vec2{2 * (xy - wz), 1 - 2 * (xx + zz)} * scale.y;
    a.t = {position.x, position.y};
    return a;
  }
  /// A rigid pose: rotation by `angle` radians about the origin, then translation.
  static PlaneAffine Rigid(Vec2 position, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {{c, s}, {-s, c}, position};
  }
  /// Rotation by the same angle that `Rigid` takes, from a cosine and a sine.
  static Vec2 Rotate(Vec2 v, float c, float s) { return {c * v.x - s * v.y, s * v.x + c * v.y}; }
};

/// World 2D pose of a transform, composed down its parent chain.
PlaneAffine WorldPlaneAffine(const Transform& transform);

}  // namespace engine
