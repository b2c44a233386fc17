/*
 * Checks what a hurting or killing contact does to the hero, depending on immunity, a mount and
 * his size. Touch drops a short-lived hazard on him, MakeBig grows him and waits until the growth
 * has settled, and Ride puts him on a recording mount. Much of the rest is about timing: growing,
 * shrinking and immortality each start delayed endings that can overlap, and the waits are chosen
 * to fall just before or just after those endings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/RxManager.h"
#include "game/player/TriggerInPlayer.h"
#include "tests/player/HeroTest.h"

namespace {

/// A mount that only records what the hero's damage rules ask of it.
class RecordingMount final : public BasePlayer {
 public:
  void DinoIsEnemy() override { ++hostile; }
  void DinoDie() override { ++died; }
  int hostile = 0;
  int died = 0;
};

class DamageTest : public HeroTest {
 protected:
  /// A hazard of `layer` (15 hurts, 23 kills) that lands on the hero now: a trigger on a weightless
  /// moving body, as enemy shots are.
  void Touch(int layer) {
    // Makes a new hazard each time and removes it again, so a second call gives a fresh contact
    // instead of continuing an old one. Each call takes two frames, which adds slightly to the
    // times in the tests.
    engine::GameObject& hazard = engine::GameObject::Create("Hazard");
    hazard.SetLayer(layer);
    hazard.transform().SetPosition(hero().transform().position());
    auto& body = hazard.AddComponent<engine::Rigidbody2D>();
    // Without this the hazard would start falling away from the hero.
    body.SetGravityScale(0);
    auto& box = hazard.AddComponent<engine::BoxCollider2D>();
    box.SetTrigger(true);
    box.SetSize({0.3f, 0.3f});
    Frames(1);
    engine::GameObject::Destroy(hazard);
    Frames(1);
  }
  void MakeBig() {
    hero().PlayerGrowUp();
    // Outlasts the blink that growing starts, which ends at 1.0 s; otherwise the next hit would be
    // absorbed.
    Seconds(1.2);
    // A failed ASSERT here leaves this helper but not the calling test, which goes on to its next
    // line.
    ASSERT_TRUE(hero().transform().localScale() == hero().scale);
  }
  /// A mount carrying the hero, with its own damage trigger: hurting contacts reach it instead.
  RecordingMount& Ride() {
    engine::GameObject& mountObject = engine::GameObject::Create("Mount");
    mountObject.SetLayer(11);
    mountObject.transform().SetPosition(hero().transform().position());
    auto& body = mountObject.AddComponent<engine::Rigidbody2D>();
    body.SetBodyType(engine::RigidbodyType2D::Kinematic);
    RecordingMount& mount = mountObject.AddComponent<RecordingMount>();
    mount.powerup = hero().powerup;
    engine::GameObject& trigger = engine::GameObject::Create("TriggerInPlayer", &mountObject);
    trigger.SetLayer(10);
    auto& box = trigger.AddComponent<engine::BoxCollider2D>();
    box.SetTrigger(true);
    box.SetSize({1, 1});
    // Sends contacts on this trigger to the mount's own damage handling.
    trigger.AddComponent<TriggerInPlayer>().dino = &mount;
    hero().powerup->dino = true;
    // The hero's body stops taking part in physics, so he moves as a child of the mount and
    // hazards meet the mount's trigger instead.
    hero().rb->SetSimulated(false);
    hero().gameObject().SetParent(&mountObject);
    return mount;
  }
};

struct HitCase {
  const char* name;
  bool immune;
  bool riding;
  bool big;
  bool dies;
  bool bigAfter;
};

class HitOrderTest : public DamageTest, public ::testing::WithParamInterface<HitCase> {};

// Immune first, then the mount, then the size, then death.
TEST_P(HitOrderTest, AHurtingContactIsAbsorbedInOrder) {
  const HitCase& c = GetParam();
  // Growing comes before the immunity flag and the mount, so it runs on a hero in his ordinary
  // state.
  if (c.big) MakeBig();
  hero().powerup->noDie = c.immune;
  RecordingMount* mount = c.riding ? &Ride() : nullptr;
  Touch(15);
  EXPECT_EQ(hero().isDie, c.dies);
  EXPECT_EQ(hero().powerup->growUp, c.bigAfter);
  if (mount != nullptr) {
    EXPECT_EQ(mount->hostile, 1) << "the mount turns hostile instead";
  }
}

// Each row removes one protection. An immune big hero stays big, a big hero without immunity
// shrinks but lives, and a small one with nothing left dies.
INSTANTIATE_TEST_SUITE_P(Cases, HitOrderTest,
                         ::testing::Values(HitCase{"ImmuneSmall", true, false, false, false, false},
                                           HitCase{"ImmuneBig", true, false, true, false, true},
                                           HitCase{"Riding", false, true, false, false, false},
                                           HitCase{"Big", false, false, true, false, false},
                                           HitCase{"Small", false, false, false, true, false}),
                         CaseName());

TEST_F(DamageTest, ABigHeroHitTwiceWithinTheBlinkShrinksOnceAndSurvives) {
  MakeBig();
  Touch(15);
  ASSERT_FALSE(hero().powerup->growUp);
  EXPECT_TRUE(hero().isStateSwitchScaleBody);
  Seconds(0.5);
  Touch(15);
  EXPECT_FALSE(hero().isDie) << "the second hit falls in the blink";
  // With the 0.5 s wait and the frames of the second hit, more than 1.1 s have passed since the
  // first, beyond the one-second blink.
  Seconds(0.6);
  EXPECT_FALSE(hero().isStateSwitchScaleBody);
  Touch(15);
  EXPECT_TRUE(hero().isDie) << "after the blink a hit on the small hero kills";
}

// The growUp flag is already set while the scale is still changing, so the flag alone must not
// save him: until the tween is done he is hit as a small hero.
TEST_F(DamageTest, AHitDuringTheGrowTweenKillsAHeroWhoWasSmall) {
  hero().PlayerGrowUp();
  Seconds(0.1);
  ASSERT_TRUE(hero().powerup->growUp);
  ASSERT_FALSE(hero().transform().localScale() == hero().scale);
  Touch(15);
  EXPECT_TRUE(hero().isDie);
}

TEST_F(DamageTest, AHitSoonAfterAGrowStillGetsTheWholeSafeSecond) {
  hero().PlayerGrowUp();
  Seconds(0.5);  // grown; the grow's own blink runs until 1.0 s
  ASSERT_TRUE(hero().transform().localScale() == hero().scale);
  Touch(15);
  ASSERT_FALSE(hero().powerup->growUp);
  // The hit came at about 0.5 s, so its blink lasts until about 1.5 s. This wait ends near 1.1 s,
  // after the grow's blink would have ended at 1.0 s. The later 0.5 s goes past the shrink's own
  // end.
  Seconds(0.6);
  EXPECT_TRUE(hero().isStateSwitchScaleBody) << "the grow's earlier blink must not end the shrink's";
  Touch(15);
  EXPECT_FALSE(hero().isDie);
  Seconds(0.5);
  EXPECT_FALSE(hero().isStateSwitchScaleBody);
}

TEST_F(DamageTest, TheShrinkBlinkAlternatesTheSkeletonColourForOneSecond) {
  MakeBig();
  Touch(15);
  bool sawTransparent = false;
  for (int frame = 0; frame < 54; ++frame) {  // up to 0.9 s after the hit (two frames went by)
    Frames(1);
    // Collected over all frames, since the colour alternates and one look could land on a visible
    // phase.
    sawTransparent = sawTransparent || hero().animation->color().a == 0;
  }
  EXPECT_TRUE(sawTransparent);
  EXPECT_TRUE(hero().isStateSwitchScaleBody);
  Seconds(0.2);
  EXPECT_FALSE(hero().isStateSwitchScaleBody);
  EXPECT_EQ(hero().animation->color().a, 1);
}

TEST_F(DamageTest, AnImmortalHeroStillDiesOnAKillingContact) {
  hero().powerup->noDie = true;
  Touch(15);
  EXPECT_FALSE(hero().isDie);
  Touch(23);
  EXPECT_TRUE(hero().isDie);
}

// The ends are due at 2 s and 3 s. At 1.95 s he is still immortal and at 2.05 s he is not, so a
// second pick-up does not extend the first.
TEST_F(DamageTest, TwoImmortalityPickUpsEndWithTheFirstOnesTime) {
  hero().PlayerImmortal(2, *hero().animation);
  EXPECT_EQ(Track(1), "invulnerable");
  Seconds(1);
  hero().PlayerImmortal(2, *hero().animation);
  Seconds(0.95);
  EXPECT_TRUE(hero().GetIsImmortal());
  Seconds(0.1);
  EXPECT_FALSE(hero().GetIsImmortal()) << "the earliest pending end wins";
}

TEST_F(DamageTest, ImmortalityEndingWhileHoldingTheIceFlowerBringsBackTheIceOverlay) {
  hero().powerup->iceFlower = true;
  hero().PlayerImmortal(1, *hero().animation);
  Seconds(1.1);
  EXPECT_FALSE(hero().GetIsImmortal());
  EXPECT_EQ(Track(1), "ice");

  // Without the flower the overlay first switches to "default" and is cleared a little later, so
  // it is checked at 1.05 s and again at about 1.55 s.
  hero().powerup->iceFlower = false;
  hero().PlayerImmortal(1, *hero().animation);
  Seconds(1.05);
  EXPECT_EQ(Track(1), "default");
  Seconds(0.5);
  EXPECT_EQ(Track(1), "") << "the overlay fades out after \"default\"";
}

TEST_F(DamageTest, WinningKeepsTheHeroImmuneWhenAPickUpEnds) {
  hero().PlayerImmortal(1, *hero().animation);
  hero().PlayerWin();
  // Runs past the pick-up's end at 1 s, which would otherwise switch the immunity off.
  Seconds(1.2);
  EXPECT_TRUE(hero().GetIsImmortal());
}

TEST_F(DamageTest, ShrinkingLosesFlowersAndMagnetAndTellsTheHud) {
  MakeBig();
  hero().powerup->fireFlower = true;
  hero().powerup->iceFlower = true;
  hero().ActiveMagnet(true);
  std::vector<bool> powerBullet;
  // Subscribed after growing, so the list holds what the hit sends: exactly one false, although
  // two flowers are lost.
  auto listening = RxManager::EndPowerBullet.Subscribe([&powerBullet](bool on) { powerBullet.push_back(on); });
  Touch(15);
  EXPECT_FALSE(hero().powerup->fireFlower);
  EXPECT_FALSE(hero().powerup->iceFlower);
  EXPECT_FALSE(hero().powerup->magnet);
  EXPECT_EQ(hero().Bullet, hero().fireBall);
  EXPECT_EQ(powerBullet, std::vector<bool>{false});
  EXPECT_EQ(hero().magnetTrigger->GetComponent<engine::CircleCollider2D>()->radius(), 0.8f);
}

}  // namespace
