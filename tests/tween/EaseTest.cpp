/*
 * Checks engine::Evaluate, which maps a progress t to an eased value, from several sides: exact
 * end points for the whole range of curves, known values at single points, symmetry of the in-out
 * curves and the overshoot of OutBack. Failures name the curve through EaseName, in a trace or in
 * the test name.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/Ease.h"

namespace {

using engine::Ease;

// Walks the enum by its integer values, so the enumerators must be contiguous with Linear first
// and InOutBounce last. A curve placed outside that range would not be tested.
std::vector<Ease> AllEases() {
  std::vector<Ease> all;
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    all.push_back(static_cast<Ease>(e));
  }
  return all;
}

// Compares exactly and without tolerance, so that a finished tween lands on its target value.
// Progress outside 0 to 1 is clamped: -0.5 gives 0 and 1.5 gives 1.
TEST(Ease, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
  for (Ease ease : AllEases()) {
    SCOPED_TRACE(engine::EaseName(ease));
    EXPECT_EQ(engine::Evaluate(ease, 0.0f), 0.0f);
    EXPECT_EQ(engine::Evaluate(ease, 1.0f), 1.0f);
    EXPECT_EQ(engine::Evaluate(ease, -0.5f), 0.0f);
    EXPECT_EQ(engine::Evaluate(ease, 1.5f), 1.0f);
  }
}

struct Sample {
  Ease ease;
  float t;
  float expected;
};

class EaseSample : public ::testing::TestWithParam<Sample> {};

TEST_P(EaseSample, MatchesTheClassicCurve) {
  EXPECT_NEAR(engine::Evaluate(GetParam().ease, GetParam().t), GetParam().expected, 1e-5f);
}

// An Out curve mirrors its In curve, so their values at 0.5 add up to 1: 0.25 and 0.75 for Quad,
// 0.234375 and 0.765625 for Bounce. Back and Elastic leave the range from 0 to 1 on the way.
INSTANTIATE_TEST_SUITE_P(
    KnownValues, EaseSample,
    ::testing::Values(Sample{Ease::Linear, 0.3f, 0.3f}, Sample{Ease::InQuad, 0.5f, 0.25f},
                      Sample{Ease::OutQuad, 0.5f, 0.75f}, Sample{Ease::InOutQuad, 0.25f, 0.125f},
                      Sample{Ease::InOutQuad, 0.75f, 0.875f}, Sample{Ease::InCubic, 0.5f, 0.125f},
                      Sample{Ease::OutCubic, 0.5f, 0.875f}, Sample{Ease::InQuart, 0.5f, 0.0625f},
                      Sample{Ease::OutQuart, 0.5f, 0.9375f}, Sample{Ease::InOutQuart, 0.25f, 0.03125f},
                      Sample{Ease::InQuint, 0.5f, 0.03125f}, Sample{Ease::InSine, 0.5f, 0.29289322f},
                      Sample{Ease::OutSine, 0.5f, 0.70710678f}, Sample{Ease::InExpo, 0.5f, 0.03125f},
                      Sample{Ease::OutExpo, 0.5f, 0.96875f}, Sample{Ease::InCirc, 0.5f, 0.13397460f},
                      Sample{Ease::OutBack, 0.5f, 1.0876975f}, Sample{Ease::InBack, 0.5f, -0.0876975f},
                      Sample{Ease::OutBounce, 0.5f, 0.765625f}, Sample{Ease::InBounce, 0.5f, 0.234375f},
                      Sample{Ease::OutElastic, 0.5f, 1.015625f}, Sample{Ease::InElastic, 0.5f, -0.015625f}),
    [](const auto& sample) {
      // The index is needed because InOutQuad occurs twice and test names must be unique.
      return std::string(engine::EaseName(sample.param.ease)) + "_" + std::to_string(sample.index);
    });

// Symmetry means that the values at t and 1 - t add up to 1; InOutQuad gives 0.125 at 0.25 and
// 0.875 at 0.75.
TEST(Ease, InOutCurvesArePointSymmetricAboutTheMiddle) {
  const Ease inOut[] = {Ease::InOutSine,    Ease::InOutQuad,  Ease::InOutCubic, Ease::InOutQuart,
                        Ease::InOutQuint,   Ease::InOutExpo,  Ease::InOutCirc,  Ease::InOutBack,
                        Ease::InOutElastic, Ease::InOutBounce};
  for (Ease ease : inOut) {
    SCOPED_TRACE(engine::EaseName(ease));
    EXPECT_NEAR(engine::Evaluate(ease, 0.5f), 0.5f, 1e-5f);
    for (float t : {0.1f, 0.2f, 0.35f, 0.45f}) {
      EXPECT_NEAR(engine::Evaluate(ease, t) + engine::Evaluate(ease, 1 - t), 1.0f, 1e-5f) << t;
    }
  }
}

TEST(Ease, BackOvershootsAndReturns) {
  float peak = 0;
  // Samples t from 0.01 to 0.99 in steps of 0.01, which can miss the true peak slightly; the
  // tolerance allows for that.
  for (int i = 1; i < 100; ++i) peak = std::max(peak, engine::Evaluate(Ease::OutBack, i / 100.0f));
  EXPECT_NEAR(peak, 1.1f, 0.002f);  // the classic 10 % overshoot
}

}  // namespace
