/*
 * Checks who is hurt when hero and enemy meet. The table test puts the hero's damage trigger at a
 * chosen height and calls the enemy's trigger handler directly, so each case tests the rule
 * without depending on movement. The tests after it let the physics bring the two together, by
 * walking, by standing on top and by a bump from below. Their loops stop at the awaited event and
 * have a frame limit, so a missing contact ends in a failed check and not in an endless run.
 */
#include <gtest/gtest.h>

#include "game/enemies/Mushroom.h"
#include "tests/enemies/EnemyTest.h"
#include "tests/enemies/PlainEnemy.h"

namespace {

enum class Family { Plain, Mushroom };
// HeroHurt leaves the enemy alive, Stomped and EnemyKnockedOff both count as a scored kill, and
// Nothing means that neither side changes.
enum class Outcome { HeroHurt, Stomped, EnemyKnockedOff, Nothing };

struct RuleCase {
  const char* name;
  Family family;
  float aboveThreshold;  // hero trigger height minus heightDetectDie (0.9)
  bool immortal;
  bool cantDieHeight;
  bool underWater;
  bool dyingAlready;
  Outcome outcome;
};

class StandardRule : public EnemyTest, public ::testing::WithParamInterface<RuleCase> {};

// The hero's damage trigger meeting an enemy, told apart by the height of the trigger over the
// enemy's feet: from above it stomps (the mushroom squashes), anything else hurts the hero, unless
// he is immortal; a dying enemy ignores him.
TEST_P(StandardRule, HeroTriggerOnTheEnemy) {
  const RuleCase& c = GetParam();
  Enemy* enemy = nullptr;
  if (c.family == Family::Plain) {
    enemy = &PlainEnemy::Make({6, 0});
  } else {
    // A mushroom with zero velocity stays where it was placed, so the height set below is the one
    // the rule sees.
    enemy = &PlaceMushroom({6, 0}, {{"velocityX", 0}});
  }
  enemy->cantDieHeight = c.cantDieHeight;
  enemy->isUnderWater = c.underWater;
  if (c.dyingAlready) enemy->EffectDieMove();
  hero().powerup->noDie = c.immortal;
  // Read after EffectDieMove, so points given for an enemy that was already dying are not counted
  // against the contact.
  const int scoreBefore = Score();
  // With a threshold of 0.9, an offset of 0.25 puts the trigger 1.15 above the feet, a stomp, and
  // -0.4 puts it at 0.5, a side hit. At exactly 0.9 the hero is hurt, so the comparison is strict.
  HeroAt(*enemy, 0, enemy->heightDetectDie + c.aboveThreshold);
  enemy->OnTriggerEnter2D(HeroTrigger());

  EXPECT_EQ(hero().isDie, c.outcome == Outcome::HeroHurt);
  // This holds in both directions: a hero who is hurt, or who kills by being immortal, must not
  // bounce.
  EXPECT_EQ(heroBody().velocity().y > 0, c.outcome == Outcome::Stomped) << "the hero bounces off a stomp";
  const bool dead = c.outcome == Outcome::EnemyKnockedOff || c.outcome == Outcome::Stomped;
  // An enemy that was dying before the contact is still dead after it, although the outcome is
  // Nothing.
  EXPECT_EQ(enemy->IsDead(), dead || c.dyingAlready);
  const bool scored = dead;
  EXPECT_EQ(Score() - scoreBefore, scored ? Points(TypeOfBonusScore::KillEnemy) : 0);
  if (c.outcome == Outcome::EnemyKnockedOff) {
    EXPECT_EQ(enemy->stateEnemy, StateEnemy::Die);
  }
  if (c.outcome == Outcome::Stomped && c.family == Family::Mushroom) {
    EXPECT_TRUE(Squashed(*enemy));
    EXPECT_EQ(Animation(*enemy), "die2");
    EXPECT_NE(enemy->stateEnemy, StateEnemy::Die) << "the squash leaves the state as it was";
  }
}

// The cases also fix which rule wins. Immortality comes first and kills even where a stomp is
// ruled out; then cantDieHeight turns a hit from above into a hurt. Being under water does the
// same for the mushroom, while the plain enemy can still be stomped.
INSTANTIATE_TEST_SUITE_P(
    Enemies, StandardRule,
    ::testing::Values(RuleCase{"SideContact", Family::Plain, -0.4f, false, false, false, false, Outcome::HeroHurt},
                      RuleCase{"ExactlyAtTheThresholdIsSide", Family::Plain, 0, false, false, false, false, Outcome::HeroHurt},
                      RuleCase{"FromAbove", Family::Plain, 0.25f, false, false, false, false, Outcome::Stomped},
                      RuleCase{"ImmortalFromTheSide", Family::Plain, -0.4f, true, false, false, false, Outcome::EnemyKnockedOff},
                      RuleCase{"CantDieHeightFromAbove", Family::Plain, 0.25f, false, true, false, false, Outcome::HeroHurt},
                      RuleCase{"ImmortalKillsCantDieHeight", Family::Plain, -0.4f, true, true, false, false, Outcome::EnemyKnockedOff},
                      RuleCase{"DyingEnemyIgnoresTheHero", Family::Plain, -0.4f, false, false, false, true, Outcome::Nothing},
                      RuleCase{"MushroomExactlyAtTheThreshold", Family::Mushroom, 0, false, false, false, false, Outcome::HeroHurt},
                      RuleCase{"MushroomSquashed", Family::Mushroom, 0.25f, false, false, false, false, Outcome::Stomped},
                      RuleCase{"UnderwaterMushroomHurts", Family::Mushroom, 0.25f, false, false, true, false, Outcome::HeroHurt},
                      RuleCase{"UnderwaterPlainIsStomped", Family::Plain, 0.25f, false, false, true, false, Outcome::Stomped},
                      RuleCase{"ImmortalKillsUnderwaterMushroom", Family::Mushroom, 0.25f, true, false, true, false, Outcome::EnemyKnockedOff}),
    CaseName());

TEST_F(EnemyTest, ImmortalHeroWalkingIntoACantDieHeightEnemyKillsIt) {
  Mushroom& enemy = PlaceMushroom({3, 0}, {{"velocityX", 0}, {"cantDieHeight", true}});
  hero().powerup->noDie = true;
  hero().UpdateMovementRight();
  // Ninety frames are 1.5 s for a walk towards x = 3; the loop ends early once the enemy is dead.
  for (int i = 0; i < 90 && !enemy.IsDead(); ++i) Frames(1);
  EXPECT_EQ(enemy.stateEnemy, StateEnemy::Die);
  EXPECT_EQ(Animation(enemy), "die");
  EXPECT_FALSE(hero().isDie);
}

TEST_F(EnemyTest, WalkingIntoAMushroomHurtsTheHero) {
  Mushroom& enemy = PlaceMushroom({3, 0}, {{"velocityX", 0}});
  hero().UpdateMovementRight();
  for (int i = 0; i < 90 && !hero().isDie; ++i) Frames(1);
  EXPECT_TRUE(hero().isDie);
  EXPECT_FALSE(enemy.IsDead());
}

// The body rule: a body tagged "Player" touching the enemy's body hurts him while he is lower than
// the stomp height, every step the contact lasts (here the enemy has no trigger box of its own).
TEST_F(EnemyTest, TouchingTheBodyHurtsFromTheSideButNotFromOnTop) {
  // A big hero shrinks when hurt instead of dying, so he is still there for the second half of the
  // test.
  MakeBig();
  PlainEnemy& enemy = PlainEnemy::Make({3, 0});
  hero().UpdateMovementRight();
  for (int i = 0; i < 90 && hero().transform().localScale() == hero().scale; ++i) Frames(1);
  EXPECT_FALSE(hero().transform().localScale() == hero().scale) << "hurt: he shrinks";
  EXPECT_FALSE(enemy.IsDead());

  PlainEnemy& other = PlainEnemy::Make({-6, 0});
  hero().UpdateMovementUp(1);
  Seconds(2.5);  // the shrink blink ignores hits; let it end
  // Kept apart so that a death during the wait is not mistaken for a hurt taken on top of the
  // enemy.
  const bool wasSmallAlive = !hero().isDie;
  // The enemy's top is taken as 0.6 above its feet, and the hero starts 0.05 over it so that he
  // settles onto it.
  PlaceHero({-6, 0.6f + kStandHeight + 0.05f});
  Seconds(1);
  EXPECT_TRUE(wasSmallAlive);
  EXPECT_FALSE(hero().isDie) << "standing on its top is no hurt";
  EXPECT_FALSE(other.IsDead());
}

TEST_F(EnemyTest, BumpFromBelowKillsWhatStandsOnTheBlock) {
  Place("templates/level/Block", {0, 2.5f});
  Mushroom& enemy = PlaceMushroom({0, 3}, {{"velocityX", 0}});
  // Lets the mushroom come to rest on the block, whose top is at y = 3, before the bump.
  Seconds(0.3);
  // The block's underside is at 2.0; the hero starts just below it and rises at 7 units a second,
  // so the bump comes within a few frames.
  PlaceHero({0, 2.0f - kStandHeight - 0.15f}, {0, 7});
  for (int i = 0; i < 30 && !enemy.IsDead(); ++i) Frames(1);
  EXPECT_EQ(enemy.stateEnemy, StateEnemy::Die);
}

}  // namespace
