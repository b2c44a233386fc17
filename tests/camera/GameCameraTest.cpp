/*
 * Checks the camera as gameplay drives it: calls on the game manager and trigger boxes act on the
 * follower, window, shake and fall push that share one camera object. The fixture builds that
 * camera with ground below the hero, and each test then calls the manager or moves a body and
 * reads the components or the camera position. Tests that need only one of these effects switch
 * the others off first.
 */
#include <gtest/gtest.h>

#include "engine/camera/CameraFollower.h"
#include "engine/camera/CameraShake.h"
#include "engine/camera/CameraWindow.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/time/Clock.h"
#include "game/core/GameManager.h"
#include "game/core/QuimoCamera.h"
#include "game/core/SessionHero.h"
#include "game/core/TriggerCameraTarger.h"
#include "game/core/TriggerCameraUnTarget.h"
#include "tests/camera/CameraFixture.h"

namespace cameratest {
namespace {

using namespace engine;

// The gameplay camera as a scene has it: follower, window (height 0.3), shake, fall push; a hero
// as its target; ground (layer 6) with its top at y = 0.
class GameCameraTest : public CameraTest {
 public:
  // The ground box is 1 high and centred at -0.5, which puts its top at 0, so a hero's y is also
  // his drop to the ground. The push starts disabled so that a test can see the fall check switch
  // it on.
  void SetUp() override {
    CameraTest::SetUp();
    window = &camera->AddComponent<CameraWindow>();
    shake = &camera->AddComponent<CameraShake>();
    quimo = &camera->AddComponent<QuimoCamera>();
    quimo->SetEnabled(false);
    hero->SetTag("Player");
    hero->SetLayer(3);
    GameObject& ground = GameObject::Create("ground");
    ground.SetLayer(6);
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider2D>().SetSize({200, 1});
    manager = GameManager::Instance();
  }
  // Pointers to objects the scene holds, filled in by SetUp; the fixture does not delete them.
  CameraWindow* window = nullptr;
  CameraShake* shake = nullptr;
  QuimoCamera* quimo = nullptr;
  GameManager* manager = nullptr;
};

struct FallCase {
  const char* name;
  float heroHeight;
  float expectedCache;
  bool pushOn;
};

class FallCheckTest : public GameCameraTest, public ::testing::WithParamInterface<FallCase> {};

// Six units give c = (6 - 5) x -0.8 - 1 = -1.8, so the cache is 1.5 + 1.8 = 3.3. Ten units give
// -5, held at -4, so 5.5. The formula counts only when the push goes on: at three units the cache
// is cleared to 0, not set to 1.5. With no ground in reach the old 7 stays, which is why the test
// plants it.
TEST_P(FallCheckTest, PushesTheCameraDownOnlyForHighDrops) {
  const FallCase& c = GetParam();
  quimo->cache = 7;  // what an earlier check left
  hero->transform().SetPosition({0, c.heroHeight, 0});
  manager->OnPlatform();
  EXPECT_NEAR(quimo->cache, c.expectedCache, 1e-5f);
  EXPECT_EQ(quimo->enabled(), c.pushOn);
}

// cache = window height (0.3) x orthographic size (5) - c, with c = clamp((d - 5) x -0.8 - 1, -4, 0).
INSTANTIATE_TEST_SUITE_P(Drops, FallCheckTest,
                         ::testing::Values(FallCase{"ThreeUnitsNoPush", 3, 0, false},
                                           FallCase{"JustAboveFour", 4.25f, 1.5f + 0.4f, true},
                                           FallCase{"SixUnits", 6, 1.5f + 1.8f, true},
                                           FallCase{"TenUnitsAtTheBound", 10, 1.5f + 4, true},
                                           FallCase{"NoGroundWithinFiftyLeavesIt", 60, 7, false}),
                         [](const auto& p) { return std::string(p.param.name); });

/// The hero as the player room registers him; only his object matters here.
class FakeHero final : public SessionHero {
 public:
  // Keeps a reference, so the object must outlive this hero.
  explicit FakeHero(GameObject& hero) : hero_(hero) {}
  GameObject& HeroObject() override { return hero_; }
  void Reset() override {}
  void SetSkin() override {}
  void SetNoDie(bool) override {}
  StockDropHero StockDropState() override { return {}; }
  void ReachFlag(GameObject*, float) override {}

 private:
  GameObject& hero_;
};

// The two heroes would give different results: a drop of 10 gives 5.5, while the camera's target
// at 2 would give 0. The cache therefore shows whose drop was measured. The fake is a local
// object, so it has to be unregistered before the test returns.
TEST_F(GameCameraTest, TheFallCheckLooksBelowTheRegisteredHero) {
  GameObject& registered = GameObject::Create("registered");
  registered.transform().SetPosition({0, 10, 0});
  FakeHero fake(registered);
  SessionHero::Register(fake);
  HeroAt({0, 2});  // the camera's target, too low for a push
  manager->OnPlatform();
  EXPECT_NEAR(quimo->cache, 1.5f + 4, 1e-5f);
  SessionHero::Unregister(fake);
}

TEST_F(GameCameraTest, ThePushAimsTheCameraLowerForThatFrame) {
  // With the window on, the camera would stop at the window's edge instead of on the aimed point.
  window->SetEnabled(false);
  hero->transform().SetPosition({2, 10, 0});
  quimo->SetEnabled(true);
  quimo->SetSizeMove(3);
  Frames(1);
  // Hero y 10 less the move of 3.
  EXPECT_EQ(CameraAt(), (Vec2{2, 7}));
  manager->SetCamOnGround();
  Frames(1);
  EXPECT_EQ(CameraAt(), (Vec2{2, 17}));
}

TEST_F(GameCameraTest, RespawnWindowGoesBackAfterASecondOfGameTime) {
  manager->heightCamWindowWhenDie = 0.1f;
  manager->yCamWindowWhenDie = -0.2f;
  manager->heightCamWindowRoot = 0.3f;
  manager->yCamWindowRoot = 0.05f;
  // The small window applies at once. Its return is due after one second: two paused seconds do
  // not count, 0.9 is too early, and 0.9 + 0.2 = 1.1 is past it.
  manager->SetCameraWhenDie();
  EXPECT_EQ(window->cameraWindowRect.height, 0.1f);
  EXPECT_EQ(window->cameraWindowRect.y, -0.2f);
  Time::SetTimeScale(0);
  Seconds(2);
  EXPECT_EQ(window->cameraWindowRect.height, 0.1f) << "waits on game time";
  Time::SetTimeScale(1);
  Seconds(0.9);
  EXPECT_EQ(window->cameraWindowRect.height, 0.1f);
  Seconds(0.2);
  EXPECT_EQ(window->cameraWindowRect.height, 0.3f);
  EXPECT_EQ(window->cameraWindowRect.y, 0.05f);
}

TEST_F(GameCameraTest, TriggersSwitchFollowingForThePlayerOnly) {
  auto trigger = [](const char* name, float x) -> GameObject& {
    GameObject& zone = GameObject::Create(name);
    zone.transform().SetPosition({x, 0.5f, 0});
    auto& box = zone.AddComponent<BoxCollider2D>();
    box.SetTrigger(true);
    return zone;
  };
  // Both boxes are triggers, and gravity is off for the bodies, so each one stays where the test
  // puts it until the next physics step.
  trigger("stop", 10).AddComponent<TriggerCameraUnTarget>();
  trigger("go", 20).AddComponent<TriggerCameraTarger>();
  GameObject& walker = GameObject::Create("walker");
  walker.transform().SetPosition({10, 3, 0});
  walker.AddComponent<Rigidbody2D>().SetGravityScale(0);
  walker.AddComponent<BoxCollider2D>();
  hero->transform().SetPosition({0, 0.5f, 0});
  auto& body = hero->AddComponent<Rigidbody2D>();
  body.SetGravityScale(0);
  hero->AddComponent<BoxCollider2D>();
  PhysicsWorld& physics = PhysicsWorld::Current();

  walker.transform().SetPosition({10, 0.5f, 0});  // not the player
  physics.Step(1.0f / 60);
  EXPECT_TRUE(follower->enabled());

  // Captured only from here, so the message must come from the hero's entry and not from the
  // walker's.
  LogCapture log;
  hero->transform().SetPosition({10, 0.5f, 0});
  physics.Step(1.0f / 60);
  EXPECT_FALSE(follower->enabled());
  EXPECT_TRUE(log.Contains("check bug untarget", LogLevel::Info));
  hero->transform().SetPosition({20, 0.5f, 0});
  physics.Step(1.0f / 60);
  EXPECT_TRUE(follower->enabled());
}

TEST_F(GameCameraTest, TheArenaQuakeRunsOnGameTimeAndEndsWhereItStarted) {
  // The hero is not at (3, 4), so a camera that still followed him would not end the quake where
  // it began.
  manager->UnTargetCamera(false);
  camera->transform().SetPosition({3, 4, -10});
  manager->ShakeCameraTypeBoss3(0.5f);
  Frames(3);
  EXPECT_FALSE(CameraAt() == (Vec2{3, 4}));
  const Vec2 offset = CameraAt() - Vec2{3, 4};
  // The quake is bounded on each axis by itself: little sideways, up to 0.25 up and down.
  EXPECT_LE(std::fabs(offset.x), 0.05f + 1e-5f);
  EXPECT_LE(std::fabs(offset.y), 0.25f + 1e-5f);
  Time::SetTimeScale(0);
  const Vec2 frozen = CameraAt();
  Frames(20);
  EXPECT_EQ(CameraAt(), frozen);
  Time::SetTimeScale(1);
  Seconds(0.6);
  EXPECT_EQ(camera->transform().position().x, 3.0f);
  EXPECT_EQ(camera->transform().position().y, 4.0f);

  // The fixture adds no presets, so the list gets one before ShakeCameraType1 is called.
  shake->shakePresets.push_back({.name = "type1", .strength = {0.2f, 0.2f}, .duration = 0.3f});
  manager->ShakeCameraType1();
  EXPECT_TRUE(shake->isShaking());
}

TEST_F(GameCameraTest, MoveInstantlyEndsCentredOnTheTargets) {
  hero->transform().SetPosition({40, 3, 0});
  // The given point is not where the camera ends. The result is exactly the hero's position,
  // although the window is on and would allow him off centre.
  manager->MoveInstantly({-5, -5, 0});
  EXPECT_EQ(CameraAt(), (Vec2{40, 3}));
}

}  // namespace
}  // namespace cameratest
