/*
 * Turns linear tween progress into eased progress. Evaluate pins both ends, then selects a formula
 * by enum value; many "out" and "in-out" curves are derived from their "in" formula by mirroring,
 * so a change to a shared helper alters several curves. Nothing here keeps state, so equal
 * arguments give equal results.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;  // the classic 10 % overshoot
// About 2.595. InOut draws each half at half height, so the "in" curve has to dip about 20 % for
// the visible overshoot to remain near 10 %.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 0.3f;

// Four parabolas with ever shallower dips. Each later branch shifts t to the centre of its arc and
// adds the height of the low point there: t = 0.5 becomes -0.0455, giving 0.0156 + 0.75 = 0.7656.
float OutBounce(float t) {
  // Equals d squared, which makes neighbouring arcs meet at exactly 1; changing one without the
  // other breaks the joins.
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// A sine wave under an envelope that grows to 1 at t = 1. The quarter-period shift s puts the sine
// at -1 there, so the negated result ends on 1. At t = 0 the formula leaves about -0.0005, which
// Evaluate's end check hides.
float InElastic(float t) {
  constexpr float s = kElasticPeriod / 4;
  const float u = t - 1;
  return -std::pow(2.0f, 10 * u) * std::sin((u - s) * 2 * kPi / kElasticPeriod);
}

// The same curve as 1 - InElastic(1 - t), written out directly.
float OutElastic(float t) {
  constexpr float s = kElasticPeriod / 4;
  return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / kElasticPeriod) + 1;
}

// Mirrors an "in" curve into the second half of an in-out curve.
template <class In>
float InOut(float t, In in) {
  // The halves meet at 0.5 only if in(1) is 1. For a quadratic, t = 0.75 gives 1 - in(0.5) / 2 =
  // 0.875.
  return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float Power(float t, int n) {
  float r = t;
  for (int i = 1; i < n; ++i) r *= t;
  return r;
}

}  // namespace

float Evaluate(Ease ease, float t) {
  // The ends are exact for every curve, so a tween lands exactly on its target.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  // Runs the "in" curve backwards and upside down: OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375.
  const auto outOf = [t](auto in) { return 1 - in(1 - t); };
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return Power(t, 2);
    case Ease::OutQuad:
      return outOf([](float u) { return Power(u, 2); });
    case Ease::InOutQuad:
      return InOut(t, [](float u) { return Power(u, 2); });
    case Ease::InCubic:
      return Power(t, 3);
    case Ease::OutCubic:
      return outOf([](float u) { return Power(u, 3); });
    case Ease::InOutCubic:
      return InOut(t, [](float u) { return Power(u, 3); });
    case Ease::InQuart:
      return Power(t, 4);
    case Ease::OutQuart:
      return outOf([](float u) { return Power(u, 4); });
    case Ease::InOutQuart:
      return InOut(t, [](float u) { return Power(u, 4); });
    case Ease::InQuint:
      return Power(t, 5);
    case Ease::OutQuint:
      return outOf([](float u) { return Power(u, 5); });
    case Ease::InOutQuint:
      return InOut(t, [](float u) { return Power(u, 5); });
    case Ease::InExpo:
      // Just above t = 0 this is already about 0.001, a tiny step up from the pinned 0.
      return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo:
      return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      return InOut(t, [](float u) { return std::pow(2.0f, 10 * u - 10); });
    case Ease::InCirc:
      // The end checks keep t within 0..1, so the root never sees a negative number.
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return InOut(t, [](float u) { return 1 - std::sqrt(1 - u * u); });
    case Ease::InBack:
      // Goes below 0 before rising: t = 0.5 gives about -0.088.
      return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack:
      return outOf([](float u) { return u * u * ((kBack + 1) * u - kBack); });
    case Ease::InOutBack:
      return InOut(t, [](float u) { return u * u * ((kBackInOut + 1) * u - kBackInOut); });
    case Ease::InElastic:
      return InElastic(t);
    case Ease::OutElastic:
      return OutElastic(t);
    case Ease::InOutElastic:
      return InOut(t, InElastic);
    case Ease::InBounce:
      // The bounce is defined as an "out" curve, so here the "in" form is the mirrored one.
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return InOut(t, [](float u) { return 1 - OutBounce(1 - u); });
  }
  // Reached only by a value outside the enum, which eases linearly.
  return t;
}

// Returns string literals, so callers have nothing to free. A new curve needs a case here as well
// as in Evaluate.
const char* EaseName(Ease ease) {
  switch (ease) {
    case Ease::Linear:
      return "Linear";
    case Ease::InSine:
      return "InSine";
    case Ease::OutSine:
      return "OutSine";
    case Ease::InOutSine:
      return "InOutSine";
    case Ease::InQuad:
      return "InQuad";
    case Ease::OutQuad:
      return "OutQuad";
    case Ease::InOutQuad:
      return "InOutQuad";
    case Ease::InCubic:
      return "InCubic";
    case Ease::OutCubic:
      return "OutCubic";
    case Ease::InOutCubic:
      return "InOutCubic";
    case Ease::InQuart:
      return "InQuart";
    case Ease::OutQuart:
      return "OutQuart";
    case Ease::InOutQuart:
      return "InOutQuart";
    case Ease::InQuint:
      return "InQuint";
    case Ease::OutQuint:
      return "OutQuint";
    case Ease::InOutQuint:
      return "InOutQuint";
    case Ease::InExpo:
      return "InExpo";
    case Ease::OutExpo:
      return "OutExpo";
    case Ease::InOutExpo:
      return "InOutExpo";
    case Ease::InCirc:
      return "InCirc";
    case Ease::OutCirc:
      return "OutCirc";
    case Ease::InOutCirc:
      return "InOutCirc";
    case Ease::InBack:
      return "InBack";
    case Ease::OutBack:
      return "OutBack";
    case Ease::InOutBack:
      return "InOutBack";
    case Ease::InElastic:
      return "InElastic";
    case Ease::OutElastic:
      return "OutElastic";
    case Ease::InOutElastic:
      return "InOutElastic";
    case Ease::InBounce:
      return "InBounce";
    case Ease::OutBounce:
      return "OutBounce";
    case Ease::InOutBounce:
      return "InOutBounce";
  }
  return "?";
}

}  // namespace engine
