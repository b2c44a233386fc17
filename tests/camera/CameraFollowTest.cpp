/*
 * Checks how the follower, a window, boundary zones and shakes together place the camera. The
 * usual pattern is to move the hero, run frames and compare the camera's x and y with a position
 * worked out by hand. Those positions rest on the fixture's 17.78 x 10 view and its zero
 * smoothing, so a change there shifts them. Pausing is tested by setting the time scale to 0 and
 * running more frames.
 */
#include <gtest/gtest.h>

#include "engine/camera/CameraBoundaryZone.h"
#include "engine/camera/CameraShake.h"
#include "engine/camera/CameraWindow.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"
#include "tests/camera/CameraFixture.h"

namespace cameratest {
namespace {

using namespace engine;

struct WindowCase {
  const char* name;
  // Centre and size as fractions of the view, the centre measured from the middle of the screen.
  CameraWindow::Rect rect;
  Vec2 hero;
  Vec2 expectedCamera;
};

class CameraWindowTest : public CameraTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(CameraWindowTest, MovesOnlyWhenTheTargetLeavesTheWindow) {
  const WindowCase& c = GetParam();
  camera->AddComponent<CameraWindow>().cameraWindowRect = c.rect;
  HeroAt(c.hero);
  Frames(1);
  EXPECT_NEAR(CameraAt().x, c.expectedCamera.x, 1e-4f);
  EXPECT_NEAR(CameraAt().y, c.expectedCamera.y, 1e-4f);
  EXPECT_EQ(camera->transform().position().z, -10.0f);
}

// Half of width 0.3 is 0.15 x 17.78 = 2.67 units, so a hero at x 5 pulls the camera to 2.33. The
// lower window is centred 2 units down and is 2 high, from -3 to -1: a hero at -3 is on its edge
// and moves nothing, while one at 1 lifts the camera by 2.
INSTANTIATE_TEST_SUITE_P(
    Windows, CameraWindowTest,
    ::testing::Values(WindowCase{"InsideStays", {0, 0, 0.3f, 0.3f}, {2, 1}, {0, 0}},
                      WindowCase{"RightOfItFollowsToTheEdge", {0, 0, 0.3f, 0.3f}, {5, 0}, {5 - 0.15f * CameraTest::kViewWidth, 0}},
                      WindowCase{"BelowItFollowsToTheEdge", {0, 0, 0.3f, 0.3f}, {0, -4}, {0, -2.5f}},
                      WindowCase{"ALowerWindowFollowsLater", {0, -0.2f, 0.3f, 0.2f}, {0, -3}, {0, 0}},
                      WindowCase{"ALowerWindowStillFollowsUp", {0, -0.2f, 0.3f, 0.2f}, {0, 1}, {0, 2}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(CameraTest, InfluenceCountsForOneFrameOnly) {
  HeroAt({3, 4});
  Frames(1);
  EXPECT_EQ(CameraAt(), (Vec2{3, 4}));
  follower->ApplyInfluence({0, -2});
  // Influences applied before the same frame add up: 4 - 2 - 1 = 1.
  follower->ApplyInfluence({0, -1});
  Frames(1);
  EXPECT_EQ(CameraAt(), (Vec2{3, 1}));
  Frames(1);
  EXPECT_EQ(CameraAt(), (Vec2{3, 4}));
}

TEST_F(CameraTest, SwitchedOffItStaysAndInstantMovesStillWork) {
  HeroAt({3, 4});
  Frames(1);
  follower->SetEnabled(false);
  HeroAt({30, 4});
  Frames(3);
  EXPECT_EQ(CameraAt(), (Vec2{3, 4}));
  follower->MoveCameraInstantlyToPosition({-7, 2});
  EXPECT_EQ(CameraAt(), (Vec2{-7, 2}));
  follower->offset = {1, 1};
  // Target (30, 4) plus offset (1, 1) gives (31, 5), without a frame and with the follower still
  // off.
  follower->CenterOnTargets();
  EXPECT_EQ(CameraAt(), (Vec2{31, 5}));
}

TEST_F(CameraTest, SmoothFollowingRunsOnGameTime) {
  follower->horizontalFollowSmoothness = 0.15f;
  HeroAt({10, 0});
  Frames(1);
  const float afterOne = CameraAt().x;
  EXPECT_GT(afterOne, 0.5f);
  EXPECT_LT(afterOne, 10.0f);
  Time::SetTimeScale(0);
  Frames(10);
  EXPECT_EQ(CameraAt().x, afterOne) << "paused with the game";
  Time::SetTimeScale(1);
  Frames(120);
  EXPECT_NEAR(CameraAt().x, 10.0f, 1e-3f);
}

TEST_F(CameraTest, AZoneLocksTheViewBetweenItsLimitsWhileTheTargetIsInside) {
  GameObject& arena = GameObject::Create("arena");
  arena.transform().SetPosition({100, 0, 0});
  auto& zone = arena.AddComponent<CameraBoundaryZone>();
  zone.size = {30, 20};
  zone.useLeftBoundary = zone.useRightBoundary = true;
  // Limits are offsets from the zone's position. Here they lie exactly one view width apart, 91.11
  // to 108.89, so 100 is the one camera x that keeps the view between them.
  const float delta = kViewWidth * 0.5f;
  zone.leftBoundary = -delta;
  zone.rightBoundary = delta;
  for (float x : {92.0f, 100.0f, 110.0f}) {
    HeroAt({x, 1});
    Frames(1);
    EXPECT_NEAR(CameraAt().x, 100.0f, 1e-3f) << "hero at " << x;
    EXPECT_EQ(CameraAt().y, 1.0f);
  }
  // The right limit moves to 114.89; less half a view, that lets the camera go as far as 106,
  // short of the hero at 110.
  zone.rightBoundary = delta + 6;  // a wider screen widens the limits
  Frames(1);
  EXPECT_NEAR(CameraAt().x, 106.0f, 1e-3f);
  HeroAt({130, 1});
  Frames(1);
  EXPECT_EQ(CameraAt().x, 130.0f) << "outside the zone the camera is free";

  HeroAt({110, 1});
  GameObject& later = GameObject::Create("endZone");
  later.transform().SetPosition({100, 0, 0});
  auto& endZone = later.AddComponent<CameraBoundaryZone>();
  endZone.useRightBoundary = true;
  // This limit, at x 150, would stop the camera only at 141.11, so the hero at 110 is followed
  // freely.
  endZone.rightBoundary = 50;  // zero size: holds every point
  Frames(1);
  EXPECT_EQ(CameraAt().x, 110.0f) << "the zone switched on last applies";
  later.SetActive(false);
  Frames(1);
  EXPECT_NEAR(CameraAt().x, 106.0f, 1e-3f);
}

TEST_F(CameraTest, AShakeEndsExactlyWhereItStartedAndStandsStillWhilePaused) {
  // Following would pull the camera back to the hero, so it is off and the shake alone moves the
  // camera.
  follower->SetEnabled(false);
  camera->transform().SetPosition({1.25f, -3.5f, -10});
  const Vec3 start = camera->transform().position();
  auto& shake = camera->AddComponent<CameraShake>();
  shake.Shake(0.5f, {0.05f, 0.25f}, 40, 0.1f, -1, {}, 0.05f, false);
  Frames(5);
  EXPECT_TRUE(shake.isShaking());
  EXPECT_FALSE(camera->transform().position() == start);

  Time::SetTimeScale(0);
  const Vec3 frozen = camera->transform().position();
  Frames(30);
  EXPECT_EQ(camera->transform().position(), frozen) << "a game-time shake waits for the game";
  Time::SetTimeScale(1);
  Frames(40);
  EXPECT_FALSE(shake.isShaking());
  const Vec3 end = camera->transform().position();
  // Compared exactly, without a tolerance: a small rest left by each shake would add up to a
  // drift.
  EXPECT_EQ(end.x, start.x);
  EXPECT_EQ(end.y, start.y);
  EXPECT_EQ(end.z, start.z);
}

TEST_F(CameraTest, AShakeRidesOnTopOfFollowingAndPresetsAreCheckedByIndex) {
  HeroAt({4, 2});
  auto& shake = camera->AddComponent<CameraShake>();
  shake.shakePresets.push_back({.name = "bump", .strength = {0.3f, 0.3f}, .duration = 0.2f, .vibrato = 5});
  LogCapture log;
  // There is one preset, so index 3 is out of range: an error is logged and no shake starts.
  shake.Shake(3);
  EXPECT_TRUE(log.Contains("No shake preset 3", LogLevel::Error));
  EXPECT_FALSE(shake.isShaking());
  shake.Shake(0);
  Frames(3);
  EXPECT_FALSE(CameraAt() == (Vec2{4, 2}));
  const Vec2 drift = CameraAt() - Vec2{4, 2};
  EXPECT_LE(drift.Magnitude(), 0.3f + 1e-4f);
  Frames(20);
  EXPECT_EQ(CameraAt(), (Vec2{4, 2}));

  Time::SetTimeScale(0);
  shake.Shake(0.2f, {0.3f, 0.3f}, 5, 0.1f, 0, {}, 0, true);
  Frames(2);
  EXPECT_FALSE(CameraAt() == (Vec2{4, 2})) << "a real-time shake runs while paused";
}

}  // namespace
}  // namespace cameratest
