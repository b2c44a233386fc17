/*
 * Drives the hero through his controls, or straight through Move and Jump, and checks the speed,
 * grounding, collision layer and distance that result. The parameterised tests set his state by
 * hand, make one call and read the body's velocity before another step can change it. The last
 * fixture measures jumps and running against the feel the template is tuned for.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/time/Clock.h"
#include "tests/player/HeroTest.h"

namespace {

class MovementTest : public HeroTest {};

TEST_F(MovementTest, HoldingJumpAcrossALandingDoesNotJumpAgain) {
  controls().ClickJump();
  Frames(1);
  ASSERT_GT(body().velocity().y, 0) << "the press jumps";
  Frames(150);  // held all the way up, down, and well after the landing
  EXPECT_TRUE(hero().isGround);
  EXPECT_NEAR(hero().transform().position().y, kStandHeight, 0.05f) << "no second jump while held";

  // Both events come before the next frame, so a release and a press within a single frame must
  // still count as a new jump.
  controls().ExitJump();
  controls().ClickJump();
  Frames(1);
  EXPECT_GT(body().velocity().y, 0) << "releasing and pressing again jumps";
}

TEST_F(MovementTest, PressingTheOtherDirectionSwitchesAtOnceAndItsReleaseDoesNothing) {
  controls().ClickLeft();
  Frames(10);
  EXPECT_EQ(hero().moveInput, -1);
  EXPECT_GT(hero().moveStopTime, 0);

  controls().ClickRight();
  EXPECT_EQ(hero().moveInput, +1);
  EXPECT_EQ(hero().moveStopTime, 0) << "switching restarts the stop timer";
  EXPECT_TRUE(hero().transform().rotation() == engine::Quat::Identity()) << "faces right";

  controls().ExitLeft();
  EXPECT_EQ(hero().moveInput, +1) << "left is no longer the held direction";
  controls().ExitRight();
  EXPECT_EQ(hero().moveInput, 0);
}

TEST_F(MovementTest, NoDirectionHeldInTheAirKeepsTheSpeed) {
  PlaceHero({0, 30});
  body().SetVelocity({5, 0});
  Frames(20);
  ASSERT_FALSE(hero().isGround);
  EXPECT_FLOAT_EQ(body().velocity().x, 5) << "only the body's drag (0 in air) may slow him";

  // On the ground the same speed dies away by the stop curve.
  PlaceHero({0, kStandHeight});
  Land();
  // The speed is set only after landing, so the forty frames start on the ground and from exactly
  // 5.
  body().SetVelocity({5, 0});
  Frames(40);
  EXPECT_LT(std::fabs(body().velocity().x), 0.05f);
}

struct PushCase {
  const char* name;
  float speedInCaps;  // starting horizontal speed, in units of the cap
  int input;
  int change;  // -1 slower, 0 unchanged, +1 faster (signed speed)
};

class PushTest : public MovementTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(PushTest, AcceleratesUnlessAtTheCapInThePushedDirection) {
  const PushCase& c = GetParam();
  PlaceHero({0, 30});
  Frames(1);
  // Both values are set after the frame and right before Move, so no update in between can pick
  // others.
  hero().isGround = false;
  hero().currentStart = &hero().jumpStart;
  const float cap = hero().jumpStart.maxVelocity;
  const float start = c.speedInCaps * cap;
  body().SetVelocity({start, 0});
  hero().Move(c.input);
  // One call adds one frame's share of the ramp: the cap times scaleSpeed over moveTime, times the
  // frame's length. HalfSpeedLeft starts at -0.5 of the cap with change -1, so it must end at -0.5
  // cap minus one step, which is faster to the left.
  const float step = cap * hero().jumpStart.scaleSpeed / hero().moveTime * engine::Time::deltaTime();
  EXPECT_NEAR(body().velocity().x, start + static_cast<float>(c.change) * step, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, PushTest,
                         ::testing::Values(PushCase{"FromRest", 0, +1, +1}, PushCase{"AtCapSameWay", 1, +1, 0},
                                           PushCase{"AboveCapSameWay", 1.5f, +1, 0},
                                           PushCase{"AtCapPushingBack", 1, -1, -1},
                                           PushCase{"AtLeftCapSameWay", -1, -1, 0},
                                           PushCase{"AtLeftCapPushingBack", -1, +1, +1},
                                           PushCase{"HalfSpeedLeft", -0.5f, -1, -1}),
                         CaseName());

struct JumpCase {
  const char* name;
  int moveInput;
  float speedInCaps;
  bool keepsAll;
};

class JumpSpeedTest : public MovementTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(JumpSpeedTest, AStandingJumpKeepsTheCurvesShareAndADirectedOneKeepsAll) {
  const JumpCase& c = GetParam();
  const float cap = hero().groundStart.maxVelocity;
  const float v = c.speedInCaps * cap;
  hero().moveInput = c.moveInput;
  body().SetVelocity({v, 0});
  hero().Jump(7.0f);
  // With no direction held, the speed is scaled by the curve's value at |v| over the cap, clamped
  // to 0..1. StandingLeft, at -0.5 of the cap, samples the curve at 0.5 and keeps its leftward
  // sign through v.
  const float kept = c.keepsAll ? v : v * hero().velocityJumpX.Evaluate(engine::Mathf::Clamp01(std::fabs(v) / cap));
  EXPECT_FLOAT_EQ(body().velocity().x, kept);
  EXPECT_FLOAT_EQ(body().velocity().y, 7.0f);
  EXPECT_EQ(hero().timeJump, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, JumpSpeedTest,
                         ::testing::Values(JumpCase{"StandingSlow", 0, 0.25f, false},
                                           JumpCase{"StandingFull", 0, 1, false},
                                           JumpCase{"StandingLeft", 0, -0.5f, false},
                                           JumpCase{"RightHeld", 1, 0.5f, true},
                                           JumpCase{"LeftHeldFull", -1, -1, true}),
                         CaseName());

TEST_F(MovementTest, AWallBlocksAccelerationOnlyInTheAir) {
  // Width 1 centred at 0.95 puts the near face at x = 0.45, just to the right of the hero at 0.
  AddBlock("Wall", {0.95f, 1}, {1, 2});
  Frames(1);
  hero().currentStart = &hero().groundStart;
  body().SetVelocity({});

  hero().isGround = true;
  hero().Move(+1);
  EXPECT_FALSE(hero().isWall);
  EXPECT_GT(body().velocity().x, 0) << "on the ground the wall probe never runs";

  body().SetVelocity({});
  hero().isGround = false;
  hero().Move(+1);
  EXPECT_TRUE(hero().isWall);
  EXPECT_EQ(body().velocity().x, 0);

  // The flag is worked out again for the side being pushed, so a wall met on the right does not
  // hold him back on the left.
  hero().Move(-1);
  EXPECT_FALSE(hero().isWall) << "nothing on the other side";
  EXPECT_LT(body().velocity().x, 0);
}

TEST_F(MovementTest, APipeUnderfootIsGroundOnlyForAHostileMount) {
  AddBlock("Pipe", {50, 0.5f}, {2, 1}, 6, "Pipe");
  PlaceHero({50, 1 + kStandHeight});
  Frames(5);
  EXPECT_TRUE(hero().hit) << "the probe touches the pipe";
  EXPECT_FALSE(hero().CheckGrounded());
  // No frame runs between the two checks, so the change of answer comes from the hero's tag alone.
  hero().gameObject().SetTag("Enemy");
  EXPECT_TRUE(hero().CheckGrounded());
  hero().gameObject().SetTag("Player");
}

TEST_F(MovementTest, TheBodyIsOnLayerNineOnlyWhileRising) {
  EXPECT_EQ(hero().gameObject().layer(), 3);
  controls().ClickJump();
  Frames(2);
  EXPECT_EQ(hero().gameObject().layer(), 9);
  controls().ExitJump();
  Frames(200);
  EXPECT_EQ(hero().gameObject().layer(), 3);
}

// The tuning written in the hero's template: a held jump clears about four tiles, a tap (a few
// frames) about two, and running crosses a 16:9 screen ten tiles tall (17.8 tiles) in about two
// seconds.
class TuningTest : public MovementTest {
 protected:
  // Presses jump, releases it after the given number of frames and tracks the highest point over
  // 180 frames. The result is relative to the starting height, so the hero must be standing when
  // this is called. A count of 180 or more, such as 1000, never meets the release inside the loop
  // and means held throughout; the release after the loop keeps the button from staying down into
  // the next call.
  float Apex(int heldFrames) {
    const float feet = hero().transform().position().y;
    float apex = feet;
    controls().ClickJump();
    for (int frame = 0; frame < 180; ++frame) {
      if (frame == heldFrames) controls().ExitJump();
      Frames(1);
      apex = std::max(apex, hero().transform().position().y);
    }
    controls().ExitJump();
    return apex - feet;
  }
};

TEST_F(TuningTest, AHeldJumpClearsAboutFourTilesAndATapAboutTwo) {
  const float held = Apex(1000);
  EXPECT_GT(held, 3.6f);
  EXPECT_LT(held, 4.4f);
  Land();
  const float tapped = Apex(4);
  EXPECT_GT(tapped, 1.8f);
  EXPECT_LT(tapped, 2.6f);
}

TEST_F(TuningTest, RunningCrossesTheScreenInAboutTwoSeconds) {
  const float start = hero().transform().position().x;
  controls().ClickRight();
  // The distance includes getting up to speed, so the bounds leave roughly two tiles either side
  // of the screen's 17.8.
  Seconds(2);
  const float run = hero().transform().position().x - start;
  EXPECT_GT(run, 15.5f);
  EXPECT_LT(run, 19.5f);
  EXPECT_EQ(Track(0), "run");
}

}  // namespace
