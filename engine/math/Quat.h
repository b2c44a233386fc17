/*
 * Builds, combines and applies rotations, and converts them to and from Euler angles. Factories
 * produce unit quaternions, and the vector product, Inverse and EulerAngles all depend on that
 * unit length. A product applies its right operand first, which is how Euler gets its z, x, y
 * order.
 */
#pragma once
#include <cmath>

#include "engine/math/Vec.h"

namespace engine {

/// Rotation as a unit quaternion. Euler angles are in degrees and compose as the engines we mirror
/// do: about z first, then x, then y. Facing left is a half turn about y.
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;

  static constexpr Quat Identity() { return {0, 0, 0, 1}; }

  static Quat AngleAxis(float degrees, Vec3 axis) {
    const Vec3 n = axis.Normalized();
    const float half = degrees * 0.5f * kDegToRad;
    const float s = std::sin(half);
    // An axis of almost no length normalises to zero, which leaves only w here and so not a unit
    // quaternion unless the angle is 0.
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
  }
  static Quat Euler(float ex, float ey, float ez) {
    return AngleAxis(ey, Vec3::Up()) * AngleAxis(ex, Vec3::Right()) * AngleAxis(ez, {0, 0, 1});
  }
  static Quat Euler(Vec3 e) { return Euler(e.x, e.y, e.z); }

  constexpr Quat operator*(Quat q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
            w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  constexpr Vec3 operator*(Vec3 v) const {
    const Vec3 u{x, y, z};
    const Vec3 t = Vec3::Cross(u, v) * 2.0f;
    // Rotates without building a matrix; t holds twice the cross product, so it serves both terms.
    return v + t * w + Vec3::Cross(u, t);
  }
  constexpr Quat Inverse() const { return {-x, -y, -z, w}; }
  constexpr float Dot(Quat q) const { return x * q.x + y * q.y + z * q.z + w * q.w; }
  // A quaternion and its negation are the same rotation, hence the absolute value.
  bool operator==(Quat q) const { return std::fabs(Dot(q)) > 1.0f - 1e-6f; }

  /// Euler angles in degrees, each in [0, 360).
  Vec3 EulerAngles() const {
    const float sinX = 2.0f * (w * x - y * z);
    float ex;
    float ey;
    float ez;
    // With x near 90 or -90 degrees, the y and z turns share one axis, so z is fixed at 0 and y
    // carries the whole turn.
    if (std::fabs(sinX) >= 0.99999f) {
      ex = std::copysign(90.0f, sinX);
      ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRadToDeg;
      ez = 0;
    } else {
      ex = std::asin(sinX) * kRadToDeg;
      ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRadToDeg;
      ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRadToDeg;
    }
    return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
  }

  static Quat Slerp(Quat a, Quat b, float t) {
    float d = a.Dot(b);
    if (d < 0) {
      // Negating b keeps its rotation but makes the blend take the shorter arc.
      b = {-b.x, -b.y, -b.z, -b.w};
      d = -d;
    }
    // Nearly equal rotations would divide by a sine close to 0, so they are blended linearly and
    // brought back to unit length.
    if (d > 0.9995f) {
      Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
      const float n = std::sqrt(r.Dot(r));
      return {r.x / n, r.y / n, r.z / n, r.w / n};
    }
    const float theta = std::acos(d);
    const float sa = std::sin((1 - t) * theta) / std::sin(theta);
    const float sb = std::sin(t * theta) / std::sin(theta);
    return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
  }

  static float Wrap360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    // Adding 360 to a tiny negative angle can round to 360 itself; this folds it to 0 and keeps
    // the result below 360.
    if (r >= 360.0f - 1e-4f) r = 0;
    return r;
  }

  static constexpr float kDegToRad = 0.017453292519943295f;
  static constexpr float kRadToDeg = 57.29577951308232f;
};

}  // namespace engine
