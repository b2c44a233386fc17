/*
 * Checks how the hero's body answers to the world around him: bricks overhead, kicks, pipes,
 * stomps, skins, the magnet, landings and a cloud he rides. The tests call the hero or press his
 * controls, let frames pass, and then read his state, his animation tracks or the counters kept by
 * services(). Many effects show up after a frame or a delay, so the Frames and Seconds calls
 * between an action and its check are part of each test. The cloud tests put a recording component
 * in place of a real cloud.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/scene/Scene.h"
#include "game/player/TriggerInPlayer.h"
#include "tests/player/HeroTest.h"

namespace {

class BodyHooksTest : public HeroTest {};

TEST_F(BodyHooksTest, TheHeadProbeNamesTheBrickOverTheLeftCornerFirst) {
  // Head top at about 0.99; bricks a little above it, left and right of the middle.
  engine::GameObject& left = AddBlock("BrickLeft", {-0.5f, 1.6f}, {1, 1});
  // Together the bricks cover x = -1 to 1 and meet at 0. Their undersides are at 1.1, about 0.11
  // above the head, so both are within the probe's reach and the order decides.
  engine::GameObject& right = AddBlock("BrickRight", {0.5f, 1.6f}, {1, 1});
  Frames(1);
  EXPECT_EQ(hero().GetCurrentBrick(), left.GetComponent<engine::BoxCollider2D>());
  EXPECT_EQ(hero().GetCurrentBrick(), left.GetComponent<engine::BoxCollider2D>()) << "remembered this frame";
  Frames(1);
  EXPECT_FALSE(hero().platform) << "forgotten the next frame";

  engine::GameObject::Destroy(left);
  // The destroyed brick needs a frame to go before the probe can find the one on the right.
  Frames(1);
  EXPECT_EQ(hero().GetCurrentBrick(), right.GetComponent<engine::BoxCollider2D>());
  engine::GameObject::Destroy(right);
  Frames(2);
  EXPECT_EQ(hero().GetCurrentBrick(), nullptr);
}

// The kick and the body motion run on separate tracks, so starting or ending one must leave the
// other alone.
TEST_F(BodyHooksTest, TheKickOverlayPlaysOnceOnItsOwnTrack) {
  hero().triggerInPlayer->PlayerKick();
  EXPECT_EQ(Track(3), "kick_shell");
  EXPECT_EQ(Track(0), "idle_mainMenu") << "the body motion goes on";
  Seconds(0.5);
  EXPECT_EQ(Track(3), "");
}

TEST_F(BodyHooksTest, PipeTravelStopsTheHeroAndTheExitFacesTheHeldDirection) {
  hero().SetGoPipe();
  EXPECT_TRUE(hero().isInPipe);
  EXPECT_TRUE(hero().isDie);
  EXPECT_FALSE(body().simulated());
  EXPECT_FALSE(controls().enabled());
  ASSERT_FALSE(services().sounds.empty());
  EXPECT_EQ(services().sounds.back(), hero().audioQuimo->audioGetInPipe.get());
  // Taken after the pipe is entered, so the comparison covers the 30 frames of travel and not the
  // entry itself.
  const engine::Vec3 at = hero().transform().position();
  Frames(30);
  EXPECT_TRUE(hero().transform().position() == at) << "the frame update and the body stand still";

  controls().ExitLeft();  // releases still act
  // Written directly because a press is ignored while the controls are disabled. The value -1
  // means left, hence the half turn about the up axis on exit.
  hero().moveInput = -1;
  hero().SetOutPipe();
  EXPECT_FALSE(hero().isInPipe);
  EXPECT_FALSE(hero().isDie);
  EXPECT_TRUE(body().simulated());
  EXPECT_TRUE(controls().enabled());
  EXPECT_TRUE(hero().transform().rotation() == engine::Quat::AngleAxis(180, engine::Vec3::Up()));
}

TEST_F(BodyHooksTest, AStompBouncesTheHeroAndShakesTheCamera) {
  hero().triggerInPlayer->PlayerElastic();
  EXPECT_EQ(body().velocity().y, hero().forceElasticUp);
  EXPECT_EQ(body().velocity().x, 0);
  EXPECT_EQ(services().shakes, 1);
}

// The map load applies skin 4, a trial of -1 applies nothing and a trial of 7 applies 7, which
// leaves the list 4, 7.
TEST_F(BodyHooksTest, SkinsComeFromTheMapLoadAndTheTrial) {
  services().skinForMapLoad = 4;
  hero().SetSkin();
  hero().TrySkin(-1);
  hero().TrySkin(7);
  EXPECT_EQ(services().skinsApplied, (std::vector<int>{4, 7}));
}

TEST_F(BodyHooksTest, TheMagnetCircleFollowsTheFlag) {
  hero().ActiveMagnet(true);
  EXPECT_EQ(hero().magnetTrigger->GetComponent<engine::CircleCollider2D>()->radius(), 5);
  // Death has to clear the flag and shrink the circle from 5 back to 0.8; doing one without the
  // other would leave them disagreeing.
  hero().QuimoDie();
  EXPECT_FALSE(hero().powerup->magnet);
  EXPECT_EQ(hero().magnetTrigger->GetComponent<engine::CircleCollider2D>()->radius(), 0.8f);
}

TEST_F(BodyHooksTest, LandingPlaysIdleAfterTheFall) {
  PlaceHero({0, 3});
  Frames(5);
  // Either fall animation is accepted, so the test does not depend on which one is picked.
  EXPECT_TRUE(Track(0) == "jump_down" || Track(0) == "jump_down2");
  EXPECT_GT(services().onPlatform, 0) << "the falling hero re-frames the camera";
  Land();
  Frames(1);
  EXPECT_EQ(Track(0), "idle_mainMenu");
}

}  // namespace

namespace {

class LandingDustTest : public HeroTest {};

TEST_F(LandingDustTest, ALandingLeavesDustAtTheFeetForOneSecond) {
  // These two asserts stop the test before it can index an empty list or wait for dust that has no
  // source object.
  ASSERT_FALSE(hero().effect.empty());
  ASSERT_TRUE(hero().effect[0]);
  PlaceHero({0, 3});
  Land();
  Frames(1);
  engine::GameObject* dust = nullptr;
  for (engine::GameObject* root : engine::Scene::Current().roots()) {
    // The name is matched by its beginning, so a suffix does not matter, and inactive copies are
    // passed over.
    if (root->name().rfind("LandingDust", 0) == 0 && root->activeSelf()) dust = root;
  }
  ASSERT_NE(dust, nullptr) << "the dust sits beside the hero, under his parent (the scene root here)";
  EXPECT_NEAR(dust->transform().position().x, hero().effectPoint[0]->transform().position().x, 0.05f);
  EXPECT_NEAR(dust->transform().position().y, 0, 0.05f) << "on the floor";
  // The pointer is read again after the wait, so the dust must be switched off rather than
  // destroyed.
  Seconds(1.1);
  EXPECT_FALSE(dust->activeSelf()) << "back in the pool";
}

}  // namespace

namespace {

/// A cloud that records what its rider hands it.
class RecordingCloud final : public engine::Component, public RideableCloud {
 public:
  void CloudMove(int input) override { lastMove = input; ++moves; }
  void CloudJump(int moveInput) override { lastJumpInput = moveInput; ++jumps; }
  void CloudStop() override { ++stops; }
  void SetStopTime(float seconds) override { stopTime = seconds; }
  void SetRotation(engine::Quat rotation) override { facing = rotation; }
  void DontRide() override { ++leaves; }
  // lastJumpInput starts at 9 and stopTime at -1, values the tests do not expect, so a call that
  // passes 0 can be told from no call at all.
  int lastMove = 0, moves = 0, lastJumpInput = 9, jumps = 0, stops = 0, leaves = 0;
  float stopTime = -1;
  engine::Quat facing;
};

class CloudRideTest : public HeroTest {
 protected:
  RecordingCloud& Mount() {
    RecordingCloud& cloud = engine::GameObject::Create("Cloud").AddComponent<RecordingCloud>();
    hero().isFly = true;
    // The one object is passed for both arguments, as it is a component and a rideable cloud at
    // once.
    hero().SetCloud(&cloud, &cloud);
    return cloud;
  }
};

// A left press must reach the cloud as -1 and a jump must carry that same direction, while the
// rider's own horizontal speed stays 0.
TEST_F(CloudRideTest, TheRiderHandsHisControlsToTheCloud) {
  RecordingCloud& cloud = Mount();
  controls().ClickLeft();
  Frames(3);
  EXPECT_EQ(cloud.lastMove, -1);
  EXPECT_TRUE(cloud.facing == engine::Quat::AngleAxis(180, engine::Vec3::Up())) << "the cloud turns with him";
  EXPECT_EQ(body().velocity().x, 0) << "his own body is not pushed";
  controls().ClickJump();
  Frames(1);
  EXPECT_EQ(cloud.jumps, 1);
  EXPECT_EQ(cloud.lastJumpInput, -1);
  controls().ExitLeft();
  EXPECT_EQ(cloud.stopTime, 0) << "a release restarts the cloud's stop time";
}

TEST_F(CloudRideTest, AHitMakesTheRiderLeaveTheCloud) {
  RecordingCloud& cloud = Mount();
  hero().PlayerDie();
  // Leaving may be reported more than once during a death, so the count is a lower bound.
  EXPECT_GE(cloud.leaves, 1);
  EXPECT_TRUE(hero().isDie);
}

TEST_F(CloudRideTest, ACloudThatIsGoneIsNoLongerRidden) {
  RecordingCloud& cloud = Mount();
  engine::GameObject::Destroy(cloud.gameObject());
  // The frame lets the destruction take effect before the hero is asked for his cloud.
  Frames(1);
  EXPECT_EQ(hero().cloud(), nullptr);
  controls().ClickRight();
  Frames(3);
  EXPECT_GT(body().velocity().x, 0) << "he moves himself again";
}

}  // namespace
