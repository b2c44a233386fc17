/*
 * Runs a Mushroom through hits by shots, sliding blocks and the hero, and reads the outcome from
 * its state, layer, the score and the sounds played. A test places the enemy, lets the level run,
 * causes the hit and then runs on for a set time or until the state changes. The ice tests freeze
 * the enemy with a real shot first. Most tests of a sliding block then set its layer and direction
 * by hand, and one earns them with the hero's kick. Loops that wait for a change have a frame
 * limit, so a change that does not come ends in a failed expectation and not in a hang.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/tween/Tweens.h"
#include "game/core/CollisionLayers.h"
#include "tests/enemies/EnemyTest.h"

namespace {

enum class Hit { Fire, Ice, SlidingBlock };
enum class Result { Dies, Freezes, Survives };

// One row of the table: what hits, how the enemy is set up, and how it must end.
struct ShotCase {
  const char* name;
  Hit hit;
  bool shotProof;  // isCantDieByFireBullet
  bool hasIce;
  Result result;
};

class ShotOnBody : public EnemyTest, public ::testing::WithParamInterface<ShotCase> {};

// What reaches the enemy's body: fire kills, ice freezes (or kills an enemy without an ice
// overlay), a shot-proof enemy shrugs both off, and a sliding block or kicked shell kills anyway.
TEST_P(ShotOnBody, DecidesTheEnemysFate) {
  const ShotCase& c = GetParam();
  nlohmann::json fields = {{"velocityX", 0}, {"isCantDieByFireBullet", c.shotProof}};
  // A null in the fields overrides the overlay the enemy would otherwise have, which is what the
  // case of ice killing depends on.
  if (!c.hasIce) fields["ice"] = nullptr;
  Mushroom& enemy = PlaceMushroom({4, 0}, fields);
  Frames(2);
  if (c.hit == Hit::SlidingBlock) {
    Slide({2, 0.3f}, {8, 0});
  } else {
    Shoot({2.5f, 0.3f}, {10, 0}, c.hit == Hit::Ice);
  }
  // Half a second covers the approach: a block 2 units away at speed 8 needs about 0.25 seconds, a
  // shot 1.5 units away at speed 10 about 0.15.
  Seconds(0.5);
  switch (c.result) {
    case Result::Dies:
      EXPECT_EQ(enemy.stateEnemy, StateEnemy::Die);
      EXPECT_EQ(enemy.gameObject().layer(), CollisionLayers::Dead);
      EXPECT_EQ(Animation(enemy), "die");
      EXPECT_EQ(Score(), Points(TypeOfBonusScore::KillEnemy));
      // The corpse needs time to drop below the ground. It can still be read here, one second
      // after the hit was launched, since it is removed only about three seconds after death.
      Seconds(0.5);
      EXPECT_LT(enemy.transform().position().y, -0.5f) << "the corpse falls through the level";
      break;
    case Result::Freezes:
      EXPECT_EQ(enemy.stateEnemy, StateEnemy::Ice);
      EXPECT_TRUE(enemy.ice->activeSelf());
      EXPECT_EQ(enemy.skeleton->timeScale, 0);
      EXPECT_EQ(Played("audio/freeze"), 1);
      break;
    case Result::Survives:
      EXPECT_EQ(enemy.stateEnemy, StateEnemy::Move);
      // The score separates surviving from a kill that was counted but left the state alone.
      EXPECT_EQ(Score(), 0);
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Enemies, ShotOnBody,
                         ::testing::Values(ShotCase{"FireKills", Hit::Fire, false, true, Result::Dies},
                                           ShotCase{"IceFreezes", Hit::Ice, false, true, Result::Freezes},
                                           ShotCase{"IceKillsWithoutOverlay", Hit::Ice, false, false, Result::Dies},
                                           ShotCase{"ShotProofSurvivesFire", Hit::Fire, true, true, Result::Survives},
                                           ShotCase{"ShotProofSurvivesIce", Hit::Ice, true, true, Result::Survives},
                                           ShotCase{"ShotProofDiesToSlidingBlock", Hit::SlidingBlock, true, true, Result::Dies},
                                           ShotCase{"SlidingBlockKills", Hit::SlidingBlock, false, true, Result::Dies}),
                         CaseName());

TEST_F(EnemyTest, FrozenOnTheGroundThawsAndItsTweensGoOnFromWhereTheyStopped) {
  Mushroom& enemy = PlaceMushroom({4, 0});
  Seconds(0.5);
  engine::Transform& art = enemy.transform();
  // Linear easing makes the scale grow by 0.4 a second, so it is about 1.1 after the quarter
  // second below. The tween is then surely under way and unfinished when the ice takes hold.
  engine::Tweens::Scale(art, 1.4f, 1.0f).SetEase(engine::Ease::Linear);
  Seconds(0.25);
  FreezeWithIceShot(enemy);
  const float frozenScale = art.localScale().x;
  const float frozenX = art.position().x;
  EXPECT_GT(frozenScale, 1.0f);
  EXPECT_LT(frozenScale, 1.4f);
  // The two waits bracket the thaw: still frozen 2.5 seconds after the freeze, moving again by
  // 3.5.
  Seconds(2.5);
  EXPECT_EQ(enemy.stateEnemy, StateEnemy::Ice);
  // Exact equality is meant: a tween that advanced by even one frame would change the value.
  EXPECT_EQ(art.localScale().x, frozenScale) << "its tweens wait";
  EXPECT_NEAR(art.position().x, frozenX, 0.01f) << "frozen in place";
  Seconds(1);
  EXPECT_EQ(enemy.stateEnemy, StateEnemy::Move) << "back to what it was doing";
  EXPECT_EQ(enemy.skeleton->timeScale, 1);
  EXPECT_FALSE(enemy.ice->activeSelf());
  EXPECT_GT(art.localScale().x, frozenScale) << "the tween goes on";
  // Less than 0.75 seconds of the tween were left at the freeze, so one more second completes it
  // and the scale lands exactly on its target.
  Seconds(1);
  EXPECT_EQ(art.localScale().x, 1.4f);
  EXPECT_GT(std::fabs(art.position().x - frozenX), 0.3f) << "it walks again";
  // Thawing must not be taken for shattering, which plays this sound.
  EXPECT_EQ(Played("audio/ice_break"), 0);
}

TEST_F(EnemyTest, FrozenFlierFallsAndShattersWhenItLands) {
  Mushroom& enemy = PlaceMushroom({4, 3}, {{"velocityX", 0}});
  // A kinematic body is not pulled by gravity, which makes this Mushroom hang in the air like a
  // flier. Freezing has to turn it dynamic, or it would never fall.
  enemy.rigid2D->SetBodyType(engine::RigidbodyType2D::Kinematic);
  Seconds(0.3);
  ASSERT_NEAR(enemy.transform().position().y, 3, 0.01f) << "a flier holds its height";
  FreezeWithIceShot(enemy);
  EXPECT_EQ(enemy.rigid2D->bodyType(), engine::RigidbodyType2D::Dynamic);
  for (int i = 0; i < 120 && enemy.stateEnemy == StateEnemy::Ice; ++i) Frames(1);
  EXPECT_EQ(enemy.stateEnemy, StateEnemy::Die);
  // The downward speed from the fall is still recorded after the shatter, which shows that it
  // broke by landing and did not just run out of time.
  EXPECT_LT(enemy.lastVelocityY, 0);
  EXPECT_EQ(Played("audio/ice_break"), 1);
  EXPECT_FALSE(enemy.ice->activeSelf());
}

TEST_F(EnemyTest, HeroKicksARestingFrozenEnemyTheWayHeFaces) {
  Mushroom& enemy = PlaceMushroom({3, 0}, {{"velocityX", 0}});
  Frames(2);
  FreezeWithIceShot(enemy);
  Seconds(0.3);
  hero().UpdateMovementRight();
  // Ends on the frame the layer changes, which is the moment of the kick, so the hero can be
  // stopped before he catches up with the block.
  for (int i = 0; i < 90 && enemy.gameObject().layer() != CollisionLayers::SlidingKiller; ++i) Frames(1);
  // He stops where he kicked it (running on after it, his body would shatter it).
  hero().UpdateMovementUp(1);
  PlaceHero(hero().transform().position().xy());
  ASSERT_EQ(enemy.gameObject().layer(), CollisionLayers::SlidingKiller);
  const float kickedAt = enemy.transform().position().x;
  Seconds(0.3);
  EXPECT_TRUE(enemy.isMoveRight);
  EXPECT_NEAR(enemy.rigid2D->velocity().x, enemy.velocityInIce, 1e-4f);
  // More than 1 unit in 0.3 seconds takes a speed above about 3.3, so a block that was only nudged
  // aside fails here.
  EXPECT_GT(enemy.transform().position().x, kickedAt + 1);
  EXPECT_FALSE(hero().isDie) << "a kick does not hurt";
  EXPECT_EQ(enemy.stateEnemy, StateEnemy::Ice);
}

TEST_F(EnemyTest, SlidingFrozenEnemyHurtsTheHeroFromTheSide) {
  Mushroom& enemy = PlaceMushroom({5, 0}, {{"velocityX", 0}});
  Frames(2);
  FreezeWithIceShot(enemy);
  // Layer and direction together stand for a kick from the right: the block now slides left,
  // towards the hero.
  enemy.gameObject().SetLayer(CollisionLayers::SlidingKiller);
  enemy.isMoveRight = false;
  for (int i = 0; i < 120 && !hero().isDie; ++i) Frames(1);
  EXPECT_TRUE(hero().isDie);
}

struct LandingCase {
  const char* name;
  bool sliding;
};

class LandingOnIce : public EnemyTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(LandingOnIce, BouncesTheHeroAndShattersTheBlock) {
  // The slow slide keeps the moving block under the hero while he drops. At its usual speed it
  // would be gone before he landed.
  Mushroom& enemy = PlaceMushroom({3, 0}, {{"velocityX", 0}, {"velocityInIce", 0.4f}});
  Frames(2);
  FreezeWithIceShot(enemy);
  Seconds(0.3);
  if (GetParam().sliding) enemy.gameObject().SetLayer(CollisionLayers::SlidingKiller);
  PlaceHero({enemy.transform().position().x, 2.5f});
  float highestRise = 0;
  for (int i = 0; i < 60 && enemy.stateEnemy == StateEnemy::Ice; ++i) Frames(1);
  // Read on the frame the ice breaks, while the bounce still carries him up. Some frames later
  // gravity could have turned the speed downward again.
  highestRise = heroBody().velocity().y;
  EXPECT_EQ(enemy.stateEnemy, StateEnemy::Die);
  EXPECT_GT(highestRise, 0) << "bounced";
  EXPECT_FALSE(hero().isDie);
  EXPECT_EQ(Played("audio/ice_break"), 1);
}

INSTANTIATE_TEST_SUITE_P(Enemies, LandingOnIce,
                         ::testing::Values(LandingCase{"Resting", false}, LandingCase{"Sliding", true}), CaseName());

TEST_F(EnemyTest, KickedBlockShattersAgainstAWall) {
  AddBox("Wall", {8, 1}, {1, 2});
  Mushroom& enemy = PlaceMushroom({4, 0}, {{"velocityX", 0}});
  Frames(2);
  FreezeWithIceShot(enemy);
  enemy.gameObject().SetLayer(CollisionLayers::SlidingKiller);
  enemy.isMoveRight = true;
  for (int i = 0; i < 120 && enemy.stateEnemy == StateEnemy::Ice; ++i) Frames(1);
  EXPECT_EQ(enemy.stateEnemy, StateEnemy::Die);
  // The wall is 1 wide and centred at 8, so its near face is at 7.5. A block past that would have
  // gone into the wall or through it.
  EXPECT_LT(enemy.transform().position().x, 7.5f);
  EXPECT_EQ(Played("audio/ice_break"), 1);
}

TEST_F(EnemyTest, KickedBlockKillsTheEnemyItMeetsAndShattersToo) {
  Mushroom& block = PlaceMushroom({3, 0}, {{"velocityX", 0}});
  Mushroom& victim = PlaceMushroom({7, 0}, {{"velocityX", 0}});
  Frames(2);
  FreezeWithIceShot(block);
  block.gameObject().SetLayer(CollisionLayers::SlidingKiller);
  block.isMoveRight = true;
  // Stops at the victim's death, so the block must have shattered by that same frame to pass the
  // check below.
  for (int i = 0; i < 120 && victim.stateEnemy != StateEnemy::Die; ++i) Frames(1);
  EXPECT_EQ(victim.stateEnemy, StateEnemy::Die);
  EXPECT_EQ(block.stateEnemy, StateEnemy::Die) << "meeting an enemy is no landing";
  // The block counts as a kill too, hence twice the points.
  EXPECT_EQ(Score(), 2 * Points(TypeOfBonusScore::KillEnemy));
}

TEST_F(EnemyTest, DyingEnemyIsInertAndGoneAfterThreeSeconds) {
  Mushroom& enemy = PlaceMushroom({2, 0}, {{"velocityX", 0}});
  // Taken while the enemy lives, because the enemy reference must not be used once the object is
  // destroyed. This handle then tests false.
  const engine::Ref<engine::GameObject> object(enemy.gameObject());
  Frames(2);
  enemy.EffectDieMove();
  // The baseline after the first kill: a second kill by the shot below would raise it.
  const int scored = Score();
  Shoot({0.5f, 0.3f}, {10, 0}, false);
  hero().UpdateMovementRight();
  Seconds(1);
  EXPECT_FALSE(hero().isDie) << "it no longer hurts";
  EXPECT_EQ(Score(), scored) << "and cannot be killed again";
  // The waits add up to 2.9 seconds with the object still there, then 3.1 with it gone, which pins
  // the removal to about three seconds.
  Seconds(1.9);
  EXPECT_TRUE(object);
  Seconds(0.2);
  EXPECT_FALSE(object);
}

}  // namespace
