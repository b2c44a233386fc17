#pragma once
#include <cmath>

#include "engine/math/Vec.h"

namespace engine {

/// What a tween interpolates, whatever it animates: up to four components in double precision, so
/// integer counters stay exact far beyond a float's 24 bits.
struct TweenValue {
  double v[4] = {0, 0, 0, 0};

  static TweenValue Of(double x, double y = 0, double z = 0, double w = 0) { return {{x, y, z, w}}; }
  static TweenValue Of(Vec3 p) { return Of(p.x, p.y, p.z); }
  Vec3 AsVec3() const {
    return {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
  }
};

/// How a value type goes in and out of a TweenValue. Ints round half away from zero in between;
/// the final step hands back the exact target because it stores the target itself.
template <class T>
struct TweenValueTraits;

template <>
struct TweenValueTraits<float> {
  static TweenValue Store(float x) { return TweenValue::Of(x); }
  static float Load(const TweenValue& t) { return static_cast<float>(t.v[0]); }
};

template <>
struct TweenValueTraits<int> {
  static TweenValue Store(int x) { return TweenValue::Of(x); }
  static int Load(const TweenValue& t) { return static_cast<int>(std::round(t.v[0])); }
};

template <>
struct TweenValueTraits<Vec2> {
  static TweenValue Store(Vec2 p) { return TweenValue::Of(p.x, p.y); }
  static Vec2 Load(const TweenValue& t) { return {static_cast<float>(t.v[0]), static_cast<float>(t.v[1])}; }
};

template <>
struct TweenValueTraits<Vec3> {
  static TweenValue Store(Vec3 p) { return TweenValue::Of(p); }
  static Vec3 Load(const TweenValue& t) { return t.AsVec3(); }
};

template <>
struct TweenValueTraits<Color> {
  static TweenValue Store(Color c) { return TweenValue::Of(c.r, c.g, c.b, c.a); }
  static Color Load(const TweenValue& t) {
    return {static_cast<float>(t.v[0]), static_cast<float>(t.v[1]), static_cast<float>(t.v[2]),
            static_cast<float>(t.v[3])};
  }
};

}  // namespace engine
