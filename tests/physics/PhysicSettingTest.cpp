/*
 * Checks how the physics setting component drives the simulation from game frames. The shared
 * fixture adds that component to a fresh object, and the tests then run whole frames, not direct
 * physics steps. They compare step counts, simulated time, travelled distance and logged events to
 * show how a frame is sliced, when velocities apply, what a pause does and which layers touch.
 */
#include <gtest/gtest.h>

#include "engine/time/Clock.h"
#include "game/core/CollisionLayers.h"
#include "game/core/PhysicSetting.h"
#include "tests/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

using namespace engine;

class PhysicSettingTest : public PhysicsTest {
 public:
  void SetUp() override {
    // The base fixture is set up first, so that the object and its component are created on top of
    // what it prepares.
    PhysicsTest::SetUp();
    GameObject::Create("physics").AddComponent<PhysicSetting>();
  }
  /// A body gliding right at 1 unit per second: how far it went is how much time was simulated.
  GameObject& Glider() {
    GameObject& glider = Box("glider", {.position = {0, 5}, .layer = CollisionLayers::Player});
    Body(glider).SetGravityScale(0);
    Body(glider).SetVelocity({1, 0});
    return glider;
  }
};

struct SliceCase {
  const char* name;
  double frame;  // real seconds
  float timeScale;
  // Physics steps expected within one frame. A frame of 0.15 needs two, as a slice may not exceed
  // 0.1; a frame of 0.3 also gets two, because what lies beyond 0.2 is dropped.
  std::uint64_t steps;
  double simulated;
};

class SliceTest : public PhysicSettingTest, public ::testing::WithParamInterface<SliceCase> {};

TEST_P(SliceTest, StepsTheFrameInSlicesOfAtMostATenthCappedAtAFifth) {
  const SliceCase& c = GetParam();
  GameObject& glider = Glider();
  Time::SetTimeScale(c.timeScale);
  // The counters are running totals, so the test compares the difference across this one frame.
  const PhysicsWorld::Stats before = physics().stats();
  world().Step(c.frame);
  EXPECT_EQ(physics().stats().steps - before.steps, c.steps);
  EXPECT_NEAR(physics().stats().simulatedTime - before.simulatedTime, c.simulated, 1e-6);
  EXPECT_NEAR(glider.transform().position().x, c.simulated, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Frames, SliceTest,
                         ::testing::Values(SliceCase{"QuarterSecondLosesTheExcess", 0.25, 1, 2, 0.2},
                                           SliceCase{"ThreeTenthsCappedToTwo", 0.3, 1, 2, 0.2},
                                           SliceCase{"TenthAndAHalf", 0.15, 1, 2, 0.15},
                                           SliceCase{"NormalFrameOnce", 1.0 / 60.0, 1, 1, 1.0 / 60.0},
                                           SliceCase{"HalfSpeed", 0.1, 0.5f, 1, 0.05},
                                           SliceCase{"PausedFreezes", 0.25, 0, 0, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

/// Sets its body's velocity in its own per-frame handler, as the hero does.
class Pusher final : public Component {
 public:
  void Update() override { gameObject().GetComponent<Rigidbody2D>()->SetVelocity({6, 0}); }
};

TEST_F(PhysicSettingTest, VelocitiesSetThisFrameApplyInThisFrame) {
  GameObject& glider = Glider();
  // Cleared so that movement can come only from the Pusher. At 6 units per second one frame of
  // 1/60 second gives 0.1; if physics ran before the handlers, the glider would still be at 0.
  Body(glider).SetVelocity({});
  glider.AddComponent<Pusher>();
  Frames(1);
  EXPECT_NEAR(glider.transform().position().x, 0.1f, 1e-5f);
}

TEST_F(PhysicSettingTest, WhilePausedRestingContactsStayQuiet) {
  GameObject& ground = Box("ground", {.position = {0, -0.5f}, .size = {40, 1}, .hasBody = false,
                                      .layer = CollisionLayers::Ground});
  GameObject& hero = Box("hero", {.position = {0, 0.5f}, .layer = CollisionLayers::Player});
  Frames(10);
  ASSERT_EQ(Log(ground).Count("enter"), 1u);
  Time::SetTimeScale(0);
  // Includes stays, which a resting contact would go on raising if paused frames still stepped the
  // physics.
  const std::size_t heard = Log(hero).events.size();
  Frames(30);
  EXPECT_EQ(Log(hero).events.size(), heard);
}

TEST_F(PhysicSettingTest, InstallsTheGameLayerTable) {
  Box("ground", {.position = {0, -0.5f}, .size = {40, 1}, .hasBody = false, .layer = CollisionLayers::Ground});
  GameObject& hero = Box("hero", {.position = {-2, 0.5f}, .layer = CollisionLayers::Player});
  GameObject& dead = Box("dead", {.position = {2, 0.5f}, .layer = CollisionLayers::Dead});
  // All three boxes start at resting height above the same 40-wide ground and 4 units apart, so
  // they do not touch each other and only their layers decide who is held up.
  GameObject& magnet = Box("magnet", {.position = {6, 0.5f}, .layer = CollisionLayers::Magnet});
  Frames(60);
  EXPECT_NEAR(hero.transform().position().y, 0.5f, 0.05f);
  EXPECT_LT(dead.transform().position().y, -2.0f) << "the dead fall through the level";
  EXPECT_LT(magnet.transform().position().y, -2.0f) << "the magnet field touches only pick-ups";
}

}  // namespace
}  // namespace physicstest
