/*
 * Follows single mushrooms through standing, patrolling, walking off a ledge, being squashed and
 * meeting water. The template's fields are overridden for each test, and the distances are chosen
 * so that speed times time decides where the mushroom must be. Most checks therefore allow a
 * margin around the computed place. Loops wait for a state and stop after a fixed number of
 * frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/core/CollisionLayers.h"
#include "tests/enemies/EnemyTest.h"

namespace {

class MushroomTest : public EnemyTest {
 protected:
  // The sign of the skeleton's x scale gives the side it faces: positive goes with moving right.
  static float Facing(Mushroom& m) { return m.skeleton->transform().localScale().x; }
  /// Drops the hero onto the mushroom from above.
  void DropOn(Mushroom& m) { PlaceHero({m.transform().position().x, 2.2f}); }
};

TEST_F(MushroomTest, StandingMushroomIdlesNeverMovesOrTurnsAndCanBeStomped) {
  Mushroom& m = PlaceMushroom({4, 0}, {{"velocityX", 0}, {"isMoveRight", true}});
  Frames(1);
  EXPECT_EQ(Animation(m), "idle");
  const float x = m.transform().position().x;
  const float facing = Facing(m);
  AddBox("Wall", {4.8f, 1}, {0.4f, 2});  // a wall it touches does not turn it either
  Seconds(2);
  EXPECT_NEAR(m.transform().position().x, x, 0.01f);
  EXPECT_EQ(Facing(m), facing);
  EXPECT_EQ(Animation(m), "idle");
  DropOn(m);
  for (int i = 0; i < 60 && !m.IsDead(); ++i) Frames(1);
  EXPECT_TRUE(Squashed(m));
}

TEST_F(MushroomTest, PatrolsItsHomeGroundTurningAtItsBounds) {
  // A patrol width of 2 around x = 6 gives bounds at 5 and 7. The checks below allow 0.2 beyond
  // them and want it within 0.1 of each.
  Mushroom& m = PlaceMushroom({6, 0}, {{"sizeMove", 2}, {"velocityX", 2}});
  float lowest = 6;
  float highest = 6;
  bool turnedRight = false;
  // 300 frames are 5 s, or 10 units at speed 2. One round of the patrol is 4 units, so both bounds
  // are reached more than once.
  for (int i = 0; i < 300; ++i) {
    Frames(1);
    const float x = m.transform().position().x;
    lowest = std::min(lowest, x);
    highest = std::max(highest, x);
    turnedRight = turnedRight || m.isMoveRight;
  }
  EXPECT_TRUE(turnedRight);
  EXPECT_GT(lowest, 4.8f);
  EXPECT_LT(highest, 7.2f);
  EXPECT_LT(lowest, 5.1f) << "it reaches its left bound";
  EXPECT_GT(highest, 6.9f) << "and its right one";
  EXPECT_EQ(m.stateEnemy, StateEnemy::Move);
  EXPECT_GT(Facing(m) * (m.isMoveRight ? 1 : -1), 0) << "it faces where it goes";
}

// Off its ground it walks on freely: no more turning at the patrol bounds, but walls still turn
// it while it is grounded.
TEST_F(MushroomTest, WalksOffItsGroundAndOnThenTurnsAtAWall) {
  AddBox("Ledge", {4, 1.5f}, {4, 1});  // top at y = 2, right edge at x = 6
  AddBox("Wall", {12, 1}, {1, 2});
  // A width of 6 around x = 5 puts the right bound at 8, past the ledge's edge at 6, so the
  // mushroom falls off before it could turn there.
  Mushroom& m = PlaceMushroom({5, 2}, {{"sizeMove", 6}, {"velocityX", 2}, {"isMoveRight", true}});
  Frames(1);
  const float rightBound = m.posXRight;
  for (int i = 0; i < 200 && m.stateEnemy != StateEnemy::FreeMove; ++i) Frames(1);
  EXPECT_EQ(m.stateEnemy, StateEnemy::FreeMove);
  EXPECT_EQ(Animation(m), "move");
  float farthest = 0;
  // From the ledge to the wall's face at 11.5 is 5.5 units, under 3 s at speed 2; 400 frames leave
  // more than twice that.
  for (int i = 0; i < 400 && m.isMoveRight; ++i) {
    Frames(1);
    farthest = std::max(farthest, m.transform().position().x);
  }
  EXPECT_GT(farthest, rightBound + 1) << "no turn at the patrol bound any more";
  EXPECT_FALSE(m.isMoveRight) << "the wall turned it";
  EXPECT_LT(farthest, 11.5f);
  Seconds(1);
  EXPECT_LT(m.transform().position().x, farthest - 1) << "walking back";
}

TEST_F(MushroomTest, SquashScoresAtOnceLiesFlatForASecondThenFadesAndGoes) {
  Mushroom& m = PlaceMushroom({3, 0}, {{"velocityX", 0}});
  // The mushroom destroys itself during this test, so `m` must not be used after that; this
  // reference then tests false and can still be asked.
  const engine::Ref<engine::GameObject> object(m.gameObject());
  Frames(1);
  DropOn(m);
  for (int i = 0; i < 60 && !Squashed(m); ++i) Frames(1);
  ASSERT_TRUE(Squashed(m));
  EXPECT_EQ(Score(), Points(TypeOfBonusScore::KillEnemy));
  EXPECT_EQ(Played("audio/enemy_die"), 1);
  EXPECT_GT(heroBody().velocity().y, 0) << "the hero bounces";
  EXPECT_EQ(Animation(m), "die2");
  EXPECT_EQ(m.rigid2D->bodyType(), engine::RigidbodyType2D::Static);
  // The waits add up to 0.9 s, 1.5 s and 2.1 s after the squash: still opaque, partly faded, gone.
  Seconds(0.9);
  EXPECT_EQ(m.skeleton->color().a, 1) << "flat for a second";
  Seconds(0.6);
  EXPECT_GT(m.skeleton->color().a, 0);
  EXPECT_LT(m.skeleton->color().a, 1);
  Seconds(0.6);
  EXPECT_FALSE(object);
  EXPECT_FALSE(hero().isDie);
  EXPECT_EQ(Score(), Points(TypeOfBonusScore::KillEnemy)) << "once";
}

TEST_F(MushroomTest, UnderwaterMushroomHurtsTheHeroWhoLandsOnIt) {
  Mushroom& m = PlaceMushroom({3, 0}, {{"velocityX", 0}, {"isUnderWater", true}});
  Frames(1);
  DropOn(m);
  for (int i = 0; i < 60 && !hero().isDie; ++i) Frames(1);
  EXPECT_TRUE(hero().isDie);
  EXPECT_FALSE(m.IsDead());
}

struct WaterCase {
  const char* name;
  bool underWater;
  bool dies;
};

class MushroomInWater : public MushroomTest, public ::testing::WithParamInterface<WaterCase> {};

TEST_P(MushroomInWater, WaterKillsOnlyLandMushrooms) {
  // The water spans x = 5 to 7. Starting at 3.5 with speed 2, the mushroom enters it after about
  // 0.75 s, well within the 2 s run, and a patrol width of 20 keeps it from turning back first.
  AddWater({6, 1}, {2, 2});
  Mushroom& m = PlaceMushroom({3.5f, 0}, {{"velocityX", 2}, {"isMoveRight", true}, {"sizeMove", 20},
                                          {"isUnderWater", GetParam().underWater}});
  Seconds(2);
  EXPECT_EQ(m.stateEnemy == StateEnemy::Die, GetParam().dies);
}

INSTANTIATE_TEST_SUITE_P(Enemies, MushroomInWater,
                         ::testing::Values(WaterCase{"LandMushroom", false, true}, WaterCase{"UnderwaterMushroom", true, false}),
                         CaseName());

}  // namespace
