/*
 * Follows a death from the first frame to its outcome: the hero rises, falls through the level,
 * and four seconds after dying a heart is spent, a free respawn is given or a revive is offered.
 * The tests set hearts and firstSection on services(), call QuimoDie and read the counters at
 * chosen times. A respawn calls the hero's Reset here, so the outcome tests go through the reset
 * as well. Resetting or destroying the hero earlier must cancel the pending decision.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/Rigidbody2D.h"
#include "engine/render/TextRenderer.h"
#include "game/core/RxManager.h"
#include "game/player/HearthInPlayer.h"
#include "game/player/TriggerInPlayer.h"
#include "tests/player/HeroTest.h"

namespace {

class DeathTest : public HeroTest {
 protected:
  void SetUp() override {
    HeroTest::SetUp();
    // The session would put him back at the last checkpoint and reset him.
    services().onRespawn = [this] { hero().Reset(); };
  }
  // The result is dereferenced at once, so the hero's object tree must contain a HearthInPlayer.
  HearthInPlayer& Heart() { return *hero().gameObject().GetComponentInChildren<HearthInPlayer>(true); }
};

TEST_F(DeathTest, DeathRaisesTheHeroThenDropsHimThroughTheLevel) {
  // Taken before the death, because both the rise of 2 units and the later drop are measured from
  // it.
  const float y = hero().transform().position().y;
  hero().QuimoDie();
  EXPECT_TRUE(hero().isDie);
  EXPECT_EQ(Track(0), "die");
  EXPECT_EQ(hero().gameObject().layer(), 19);
  EXPECT_FALSE(hero().triggerInPlayer->gameObject().activeSelf());
  EXPECT_FALSE(services().cameraFollows);
  EXPECT_TRUE(services().overlay) << "input is blocked";
  EXPECT_EQ(body().bodyType(), engine::RigidbodyType2D::Kinematic);
  Seconds(0.6);
  EXPECT_NEAR(hero().transform().position().y, y + 2, 0.05f);
  // About 1.6 s after the death the rise is over and the body is dynamic again, so gravity can
  // pull him down during the next second.
  Seconds(1);
  EXPECT_EQ(body().bodyType(), engine::RigidbodyType2D::Dynamic);
  Seconds(1);
  EXPECT_LT(hero().transform().position().y, y - 1) << "layer 19 falls through the floor";
}

struct OutcomeCase {
  const char* name;
  int hearts;
  bool firstSection;
  int respawns;
  int revives;
  int heartsAfterCounter;
};

class DeathOutcomeTest : public DeathTest, public ::testing::WithParamInterface<OutcomeCase> {};

// Looks at 3.9 s, when nothing may be decided yet, and at 4.1 s, when the outcome must be there.
// The last 2 s let the heart counter finish, since the stock drops later than the respawn.
TEST_P(DeathOutcomeTest, FourSecondsLaterAHeartAFreeRespawnOrTheReviveOffer) {
  const OutcomeCase& c = GetParam();
  services().hearts = c.hearts;
  services().firstSection = c.firstSection;
  hero().QuimoDie();
  Seconds(3.9);
  EXPECT_EQ(services().respawns + services().revives, 0);
  EXPECT_TRUE(services().overlay);
  Seconds(0.2);
  EXPECT_FALSE(services().overlay);
  EXPECT_EQ(services().respawns, c.respawns);
  EXPECT_EQ(services().revives, c.revives);
  Seconds(2);
  EXPECT_EQ(services().hearts, c.heartsAfterCounter);
}

// A heart goes before the free respawn: with 2 hearts in the first section one is still spent,
// leaving 1. With none left, the first section respawns for free and other sections offer the
// revive.
INSTANTIATE_TEST_SUITE_P(Cases, DeathOutcomeTest,
                         ::testing::Values(OutcomeCase{"HeartSpent", 1, false, 1, 0, 0},
                                           OutcomeCase{"HeartSpentInFirstSection", 2, true, 1, 0, 1},
                                           OutcomeCase{"FreeInFirstSection", 0, true, 1, 0, 0},
                                           OutcomeCase{"ReviveOffer", 0, false, 0, 1, 0}),
                         CaseName());

TEST_F(DeathTest, TheHeartCounterFadesInShowingOneThenShowsZero) {
  services().hearts = 1;
  hero().QuimoDie();
  // Just past the decision at 4 s, so the counter has barely begun to fade in.
  Seconds(4.05);
  ASSERT_EQ(services().respawns, 1);
  HearthInPlayer& heart = Heart();
  ASSERT_TRUE(heart.hearthObj->activeSelf());
  EXPECT_EQ(heart.textNumberHearth->text, "1");
  EXPECT_LT(heart.textNumberHearth->color.a, 0.2f) << "fading in from 0";
  EXPECT_EQ(services().hearts, 1) << "the stock changes only when the fade-in completes";
  Seconds(heart.timeFadeIn);
  EXPECT_EQ(services().hearts, 0);
  EXPECT_EQ(heart.textNumberHearth->text, "0");
  EXPECT_GT(heart.textNumberHearth->color.a, 0.8f);
  Seconds(heart.timeFadeOut + 0.1);
  EXPECT_EQ(heart.textNumberHearth->color.a, 0);
  EXPECT_EQ(heart.hearthImage->color.a, 0);
  EXPECT_EQ(heart.boxBg->color.a, 0);
}

TEST_F(DeathTest, AResetBeforeTheDecisionCancelsItAndLowersTheOverlay) {
  services().hearts = 1;
  hero().QuimoDie();
  // Well before the decision at 4 s. The 5 s wait further down passes that moment, so a decision
  // still pending would show up as a respawn, a revive or a spent heart.
  Seconds(0.3);  // still rising, kinematic
  hero().Reset();
  EXPECT_FALSE(services().overlay);
  EXPECT_EQ(body().bodyType(), engine::RigidbodyType2D::Dynamic) << "not stuck kinematic";
  Seconds(5);
  EXPECT_EQ(services().respawns, 0);
  EXPECT_EQ(services().revives, 0);
  EXPECT_EQ(services().hearts, 1);
}

TEST_F(DeathTest, ResetGivesBackAFreshSmallHeroFacingRight) {
  // Sets up as much leftover state as possible first: size, flower, magnet, a held left and a held
  // jump. Reset has to clear all of it, and the turn to the left must become the identity rotation
  // again.
  hero().PlayerGrowUp();
  hero().powerup->fireFlower = true;
  hero().ActiveMagnet(true);
  controls().ClickLeft();
  controls().ClickJump();
  Seconds(0.2);
  hero().QuimoDie();
  // Switched off by hand so that the enabled check after the reset proves something.
  controls().SetEnabled(false);
  Seconds(1);
  hero().Reset();
  EXPECT_FALSE(hero().isDie);
  EXPECT_FALSE(hero().powerup->growUp);
  EXPECT_FALSE(hero().powerup->fireFlower);
  EXPECT_FALSE(hero().powerup->magnet);
  EXPECT_FALSE(hero().isStateSwitchScaleBody);
  EXPECT_TRUE(hero().transform().localScale() == engine::Vec3::One());
  EXPECT_TRUE(hero().transform().rotation() == engine::Quat::Identity());
  EXPECT_EQ(hero().gameObject().layer(), 3);
  EXPECT_EQ(hero().moveInput, 0);
  EXPECT_FALSE(hero().jumpInput);
  EXPECT_TRUE(hero().triggerInPlayer->gameObject().activeSelf());
  EXPECT_TRUE(controls().enabled());
  EXPECT_EQ(Track(0), "default");
  EXPECT_EQ(hero().currentStart, &hero().jumpStart);
}

TEST_F(DeathTest, ADeathDecisionOfAHeroObjectThatIsGoneNeverRuns) {
  services().hearts = 1;
  hero().QuimoDie();
  // From here on the test reads services() and not hero(), whose object is gone; the wait covers
  // the moment the decision was due.
  engine::GameObject::Destroy(hero().gameObject());
  Seconds(5);
  EXPECT_EQ(services().respawns, 0);
}

}  // namespace
