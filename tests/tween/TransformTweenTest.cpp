/*
 * Starts transform tweens on objects in a fresh world, steps whole 1/60 s frames and compares
 * position, rotation or scale with values worked out by hand. Durations and rotation modes run as
 * parameter tables through one body each. Where a tween must land on its target, positions are
 * compared exactly, while values along the way get a small tolerance. The last test installs a
 * pose hook, which is offered the writes first, so the transform changes only where the hook
 * declines.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/AnimationCurve.h"
#include "tests/tween/TweenTest.h"

namespace {

using engine::Ease;
using engine::GameObject;
using engine::RotateMode;
using engine::Tweens;
using engine::Vec3;
using tweentest::TweenTest;

class TransformTween : public TweenTest {};

struct DurationCase {
  float seconds;
  int frames;  // frames of 1/60 s it must take
};

class MoveDuration : public TweenTest, public ::testing::WithParamInterface<DurationCase> {};

TEST_P(MoveDuration, LandsExactlyOnTheTargetOnTheLastFrame) {
  GameObject& o = Make({1, 2, 3});
  const Vec3 target{4.1f, -2.7f, 3};
  bool done = false;
  Tweens::Move(o.transform(), target, GetParam().seconds).OnComplete([&] { done = true; });
  // Stopping one frame short catches a tween that ends early through rounding: 0.1 s is 6 frames,
  // so after 5 it must still be running. Only x is compared here, because z starts on its target.
  Frames(GetParam().frames - 1);
  EXPECT_FALSE(done);
  EXPECT_NE(o.transform().position().x, target.x);
  Frames(1);
  EXPECT_TRUE(done);
  const Vec3 p = o.transform().position();
  // Exact on purpose: 1 + (4.1f - 1) need not round back to 4.1f, so the last frame has to write
  // the target itself.
  EXPECT_EQ(p.x, target.x);
  EXPECT_EQ(p.y, target.y);
  EXPECT_EQ(p.z, target.z);
}

INSTANTIATE_TEST_SUITE_P(FixedFrames, MoveDuration,
                         ::testing::Values(DurationCase{0.1f, 6}, DurationCase{0.3f, 18},
                                           DurationCase{0.5f, 30}, DurationCase{1.0f, 60},
                                           DurationCase{2.5f, 150}));

TEST_F(TransformTween, UsesOutQuadWhenNoEasingIsNamedAndLinearWhenAsked) {
  GameObject& plain = Make();
  GameObject& linear = Make();
  Tweens::Move(plain.transform(), {4, 0, 0}, 1);
  Tweens::Move(linear.transform(), {4, 0, 0}, 1).SetEase(Ease::Linear);
  Frames(30);
  EXPECT_NEAR(plain.transform().position().x, 3.0f, 1e-4f);  // out-quad at half time: 0.75
  EXPECT_NEAR(linear.transform().position().x, 2.0f, 1e-4f);
}

TEST_F(TransformTween, RelativeMoveStartsFromWherePositionIsWhenTheDelayEnds) {
  GameObject& o = Make({0, 5, 0});
  int starts = 0;
  Tweens::MoveBy(o.transform(), {0, 2, 0}, 0.5f).SetDelay(0.5f).OnStart([&] { ++starts; });
  Frames(15);
  o.transform().SetPosition({1, 6, 0});  // moved by something else during the delay
  // The delay is 30 frames, so after 15 + 14 it has one left. The 31 frames further down are that
  // one plus the 30 of the move.
  Frames(14);
  EXPECT_EQ(starts, 0);
  EXPECT_EQ(o.transform().position().y, 6.0f);
  Frames(31);
  EXPECT_EQ(starts, 1);
  // 6 + 2, counted from the position set during the delay. A start captured when the tween was
  // made would give 7 here and 0 for x.
  EXPECT_EQ(o.transform().position().y, 8.0f);
  EXPECT_EQ(o.transform().position().x, 1.0f);
}

TEST_F(TransformTween, AxisTweensOfOneTransformDoNotFight) {
  GameObject& o = Make({0, 0, 0});
  Tweens::MoveX(o.transform(), 3, 1).SetEase(Ease::Linear);
  Tweens::MoveY(o.transform(), -2, 0.5f).SetEase(Ease::Linear);
  // A quarter of x's second and half of y's: 3 * 0.25 and -2 * 0.5. Each tween may write only its
  // own axis, and y has to stay at -2 for the 30 frames x runs on alone.
  Frames(15);
  EXPECT_NEAR(o.transform().position().x, 0.75f, 1e-4f);
  EXPECT_NEAR(o.transform().position().y, -1.0f, 1e-4f);
  Frames(45);
  EXPECT_EQ(o.transform().position(), Vec3(3, -2, 0));
}

TEST_F(TransformTween, LocalMoveToZeroBringsAChildOntoItsParent) {
  GameObject& parent = Make({10, 4, 0}, "parent");
  GameObject& rider = Make({7, 5, 0}, "rider");
  // Passing true keeps the world position, so the local one becomes (7 - 10, 5 - 4, 0) = (-3, 1,
  // 0). The tween then takes away the -3 and leaves the 1.
  rider.SetParent(&parent, true);
  Tweens::LocalMoveX(rider.transform(), 0, 0.2f);
  Frames(12);
  EXPECT_EQ(rider.transform().localPosition(), Vec3(0, 1, 0));
  EXPECT_EQ(rider.transform().position(), Vec3(10, 5, 0));
}

TEST_F(TransformTween, ScaleOneAxisLeavesTheOthers) {
  GameObject& o = Make();
  o.transform().SetLocalScale({2, 2, 1});
  Tweens::ScaleY(o.transform(), 0.8f, 0.25f);
  Frames(15);
  EXPECT_EQ(o.transform().localScale(), Vec3(2, 0.8f, 1));
}

struct RotationCase {
  const char* name;
  float from;
  float to;
  RotateMode mode;
  float atQuarter;  // z angle (0..360) a quarter of the way, linear
};

class RotationTween : public TweenTest, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(RotationTween, TurnsTheWayItsModeSays) {
  const RotationCase& c = GetParam();
  GameObject& o = Make();
  o.transform().SetEulerAngles({0, 0, c.from});
  Tweens::RotateZ(o.transform(), c.to, 1, c.mode).SetEase(Ease::Linear);
  Frames(15);
  EXPECT_NEAR(o.transform().eulerAngles().z, c.atQuarter, 1e-2f);
  Frames(45);
  // Compares orientations, not angles, since 720 and 0 degrees, or 345 and -15, are the same
  // rotation.
  EXPECT_TRUE(o.transform().rotation() == engine::Quat::Euler(0, 0, c.to));
}

// Shortest from 10 to 300 turns by -70, so a quarter gives 10 - 17.5 = -7.5, read as 352.5. Full
// turns by the plain difference of 290 and gives 10 + 72.5 = 82.5.
INSTANTIATE_TEST_SUITE_P(
    Modes, RotationTween,
    ::testing::Values(RotationCase{"ShortestAcrossZero", -15, 15, RotateMode::Shortest, 352.5f},
                      RotationCase{"ShortestBackwards", 15, 345, RotateMode::Shortest, 7.5f},
                      RotationCase{"ShortestTheOtherWayRound", 10, 300, RotateMode::Shortest, 352.5f},
                      RotationCase{"FullTakesTheLongWay", 10, 300, RotateMode::Full, 82.5f},
                      RotationCase{"FullTwoTurns", 0, 720, RotateMode::Full, 180}),
    [](const auto& rotation) { return std::string(rotation.param.name); });

TEST_F(TransformTween, RotateZKeepsAFacingHalfTurnAboutY) {
  GameObject& o = Make();
  // A half turn about y equals half turns about x and z together, so a z angle read back from the
  // rotation need not be 0. The check below therefore compares whole rotations.
  o.transform().SetEulerAngles({0, 180, 0});
  Tweens::RotateZ(o.transform(), 30, 0.5f);
  Frames(30);
  EXPECT_TRUE(o.transform().rotation() == engine::Quat::Euler(0, 180, 30));
}

TEST_F(TransformTween, JumpMakesItsHopsAtTheirHeightAndLandsOnTheTarget) {
  GameObject& o = Make({0, 1, 0});
  const Vec3 target{4, 2, 0};
  Tweens::Jump(o.transform(), target, 3, 2, 1).SetEase(Ease::Linear);
  std::vector<float> heights;  // height above the straight line from start to end
  for (int f = 1; f <= 60; ++f) {
    Frames(1);
    const Vec3 p = o.transform().position();
    // The straight line climbs from y 1 to y 2 while x goes from 0 to 4, so its height at x is 1 +
    // x / 4. What remains is the hop alone.
    heights.push_back(p.y - (1 + (p.x / 4)));
    EXPECT_NEAR(p.x, 4.0f * f / 60, 1e-3f);
  }
  int peaks = 0;
  for (std::size_t i = 1; i + 1 < heights.size(); ++i) {
    // Strict on the left and loose on the right, so a top spread over two equal samples counts
    // once. Entry i belongs to frame i + 1, which makes index 14 the quarter mark.
    if (heights[i] > heights[i - 1] && heights[i] >= heights[i + 1]) ++peaks;
  }
  EXPECT_EQ(peaks, 2);
  EXPECT_NEAR(heights[14], 3.0f, 1e-3f);  // a quarter through: top of the first hop
  EXPECT_NEAR(heights[29], 0.0f, 1e-3f);  // half way: between the hops
  EXPECT_NEAR(heights[44], 3.0f, 1e-3f);
  EXPECT_EQ(o.transform().position(), target);
  EXPECT_EQ(o.transform().position().y, target.y);
}

TEST_F(TransformTween, EasesByADesignerCurveOverItsKeyRange) {
  GameObject& o = Make();
  // Up and back down over keys 0..2: a pulse that ends where it started.
  const engine::AnimationCurve pulse({{0, 0, 1, 1}, {1, 1, 0, 0}, {2, 0, -1, -1}});
  // The one-second tween spans both key units: frame 30 reads the curve at key time 1, value 1,
  // giving x = 10, and frame 60 reads it at 2, value 0.
  Tweens::MoveX(o.transform(), 10, 1).SetEase(pulse);
  Frames(30);
  EXPECT_NEAR(o.transform().position().x, 10, 1e-3f);
  Frames(30);
  EXPECT_NEAR(o.transform().position().x, 0, 1e-5f);
}

/// Records pose writes and keeps them from the transform, like a physics room would.
class RecordingHook : public engine::TweenPoseHook {
 public:
  // Returning true claims the write, so the tween leaves the transform's position alone.
  bool MovePosition(engine::Transform&, Vec3 worldPosition) override {
    positions.push_back(worldPosition);
    return true;
  }
  // Returning false hands the rotation back, and the tween writes it to the transform itself.
  bool MoveRotation(engine::Transform&, engine::Quat) override { return false; }
  std::vector<Vec3> positions;
};

TEST_F(TransformTween, APoseHookReceivesWorldPositionsOfLocalMoves) {
  RecordingHook hook;
  manager().SetPoseHook(&hook);
  GameObject& parent = Make({10, 0, 0}, "parent");
  GameObject& child = Make({}, "child");
  child.SetParent(&parent, false);
  Tweens::LocalMove(child.transform(), {2, 0, 0}, 0.1f);
  Tweens::RotateZ(child.transform(), 90, 0.1f);
  Frames(6);
  // 0.1 s is 6 frames with one position write each. The last is the parent's 10 plus the local
  // target of 2.
  ASSERT_EQ(hook.positions.size(), 6u);
  EXPECT_EQ(hook.positions.back(), Vec3(12, 0, 0));
  EXPECT_EQ(child.transform().localPosition(), Vec3(0, 0, 0));  // the hook took the writes
  EXPECT_NEAR(child.transform().eulerAngles().z, 90, 1e-3f);    // it declined rotations
  // The hook is a local of this test, so the manager must drop its pointer before the body ends.
  manager().SetPoseHook(nullptr);
}

}  // namespace
