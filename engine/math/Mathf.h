/*
 * Small scalar helpers for clamping, blending, stepping and rounding floats.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace engine::Mathf {

constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float MoveTowards(float current, float target, float maxDelta) {
  // Snaps to the target once it is within maxDelta instead of stepping past it: 9 towards 10 by 3
  // gives 10.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + std::copysign(maxDelta, target - current);
}
/// Round half away from zero (what integer value tweens show between their ends).
inline int RoundToInt(float v) { return static_cast<int>(std::lround(v)); }
// Zero counts as positive and gives 1.
constexpr float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }

}  // namespace engine::Mathf
