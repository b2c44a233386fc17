/*
 * Checks how the canvas scale follows the screen, in two steps. CanvasScaleMatch turns the
 * screen's height to width ratio into a match value, and CanvasScaler turns that value and the
 * screen size into a scale. Tables cover each formula alone, and the last test joins them on a
 * live canvas.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/core/CanvasScaleMatch.h"
#include "tests/gui/UiTest.h"

namespace {

struct ScaleCase {
  float width, height, match, expected;
};

class ScalerFormula : public ::testing::TestWithParam<ScaleCase> {};

// Reference 1280x720: the scale is the width ratio at match 0, the height ratio at 1, and their
// geometric blend between.
TEST_P(ScalerFormula, BlendsWidthAndHeightRatios) {
  const auto [w, h, m, expected] = GetParam();
  engine::World world;
  engine::GameObject& object = engine::GameObject::Create("Canvas");
  auto& scaler = object.AddComponent<engine::CanvasScaler>();
  scaler.SetMatchWidthOrHeight(m);
  EXPECT_NEAR(scaler.ScaleFactorFor(w, h), expected, 1e-4);
}

// At 1024x768 the width ratio is 0.8 and the height ratio 1.066667. A match of 0.5 gives the
// square root of their product, 0.923760, and not their plain average of 0.933333.
const ScaleCase kScales[] = {
    {1280, 720, 0, 1},       {1280, 720, 1, 1},       {2560, 1440, 0.3f, 2},
    {1024, 768, 0, 0.8f},    {1024, 768, 1, 1.066667f}, {1024, 768, 0.5f, 0.923760f},
    {2520, 1080, 0, 1.96875f}, {2520, 1080, 1, 1.5f},   {2520, 1080, 0.5f, 1.718466f},
    {1280, 720, 7, 1},  // match is clamped to 1
};
INSTANTIATE_TEST_SUITE_P(Screens, ScalerFormula, ::testing::ValuesIn(kScales));

// Here size holds the two screen ratios and match the values wanted at them, paired by position.
struct MatchCase {
  const char* title;
  float ratio;
  engine::Vec2 match, size;
  float expected;
};

class ScaleMatch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(ScaleMatch, MovesBetweenTheEndsWithTheScreenShape) {
  const MatchCase& c = GetParam();
  // The ratio's place between the two sizes, held within 0 and 1, blends the two match values:
  // 0.60 is halfway from 0.45 to 0.75, so 0.2 and 0.6 give 0.4. Equal sizes leave no span to
  // divide by, and the result steps from the first value to the second at that ratio.
  EXPECT_NEAR(CanvasScaleMatch::MatchFor(c.ratio, c.match, c.size), c.expected, 1e-5);
}

// size: height/width from 0.45 (wide phones) to 0.75 (4:3 tablets).
const MatchCase kMatches[] = {
    {"BelowTheRangeKeepsTheFirstEnd", 0.40f, {0, 1}, {0.45f, 0.75f}, 0},
    {"AtTheFirstEnd", 0.45f, {0, 1}, {0.45f, 0.75f}, 0},
    {"Between", 0.5625f, {0, 1}, {0.45f, 0.75f}, 0.375f},
    {"AboveTheRangeKeepsTheSecondEnd", 0.80f, {0, 1}, {0.45f, 0.75f}, 1},
    {"NarrowerFactorRange", 0.60f, {0.2f, 0.6f}, {0.45f, 0.75f}, 0.4f},
    {"DescendingFactorsStillInterpolate", 0.60f, {1, 0}, {0.45f, 0.75f}, 0.5f},
    {"DescendingRatios", 0.50f, {0, 1}, {0.75f, 0.45f}, 0.833333f},
    {"EqualRatiosStepBelow", 0.50f, {0.2f, 0.8f}, {0.6f, 0.6f}, 0.2f},
    {"EqualRatiosStepAtAndAbove", 0.60f, {0.2f, 0.8f}, {0.6f, 0.6f}, 0.8f},
};
// The titles become test names, so they may hold only letters and digits, without spaces.
INSTANTIATE_TEST_SUITE_P(Cases, ScaleMatch, ::testing::ValuesIn(kMatches),
                         [](const auto& c) { return std::string(c.param.title); });

class ScaleMatchComponent : public uitest::UiTest {};

TEST_F(ScaleMatchComponent, SetsTheScalerWhenItStarts) {
  Screen(1024, 768);  // ratio 0.75: the upper end
  auto& fit = canvasObject().AddComponent<CanvasScaleMatch>();
  fit.canvasScaler = &scaler();
  fit.match = {0.1f, 0.9f};
  fit.size = {0.5f, 0.75f};
  EXPECT_FLOAT_EQ(scaler().matchWidthOrHeight(), 0.5f) << "nothing before Start";
  Frames(1);
  EXPECT_FLOAT_EQ(scaler().matchWidthOrHeight(), 0.9f);
  // Blending the logarithms is the same as multiplying powers: 0.8 to the 0.1 times 1.066667 to
  // the 0.9, about 1.0364.
  EXPECT_NEAR(canvas().scaleFactor(), std::exp2(0.1f * std::log2(0.8f) + 0.9f * std::log2(768.0f / 720.0f)), 1e-5)
      << "the canvas re-fits at once";
}

}  // namespace
