/*
 * Checks what the hero gains by touching things in a level, and what becomes of the things he
 * touched. A typical test places a template, walks or drops the hero into it, runs the simulation
 * for a while and then reads the session's coins, stars and score and the recorded sounds.
 * Destroyed objects are told apart from pooled ones, which are only switched off. The block tests
 * call the block's reaction directly, without a real jump.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/Assets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/SmartPool.h"
#include "game/level/BaseObject.h"
#include "game/level/Block.h"
#include "game/level/HiddenBlock.h"
#include "game/level/HiddenGround.h"
#include "game/ui/GamePlayPanel.h"
#include "tests/blocks/LevelWorld.h"

namespace {

class CollectTest : public LevelWorld {
 protected:
  // Opacity of a cover: 1 hides what is behind it, 0 is fully faded. The object must carry a
  // SpriteRenderer itself.
  static float Alpha(engine::GameObject& cover) { return cover.GetComponent<engine::SpriteRenderer>()->color.a; }
};

TEST_F(CollectTest, HeroTakesACoinOnce) {
  // The Ref turns false once the object is destroyed, so it can be tested after the pick-up, when
  // a plain reference would dangle.
  const engine::Ref<engine::GameObject> coin(Place("templates/level/Coin", {1.5f, 0.5f}));
  // Coins are compared as a difference, so the test does not depend on the balance the session
  // starts with.
  const int coinsBefore = Coins();
  hero().UpdateMovementRight();
  Seconds(0.6);
  EXPECT_FALSE(coin);
  EXPECT_EQ(Coins() - coinsBefore, 1);
  EXPECT_EQ(Score(), Points(TypeOfBonusScore::EatCoin));
  EXPECT_EQ(scoreTexts, 1);
}

TEST_F(CollectTest, MagnetDrawsACoinThatIsCreditedOnceOnArrival) {
  hero().ActiveMagnet(true);
  const engine::Ref<engine::GameObject> coin(Place("templates/level/Coin", {3.5f, 1.2f}));
  const int coinsBefore = Coins();
  // Two frames are enough for the coin to start moving but not to cover the 3.5 units to the hero.
  Frames(2);
  ASSERT_TRUE(coin);
  EXPECT_LT(coin->transform().position().x, 3.5f) << "it flies to the hero";
  EXPECT_EQ(Coins(), coinsBefore) << "not credited before it reaches him";
  Seconds(0.5);
  EXPECT_FALSE(coin);
  EXPECT_EQ(Coins() - coinsBefore, 1);
  EXPECT_EQ(scoreTexts, 1);
  EXPECT_NEAR(hero().transform().position().x, 0, 0.01f) << "the hero did not move to take it";
}

TEST_F(CollectTest, HeroTakesAStar) {
  const engine::Ref<engine::GameObject> star(Place("templates/level/Star", {1.5f, 0.6f}));
  hero().UpdateMovementRight();
  Seconds(0.6);
  EXPECT_FALSE(star);
  EXPECT_EQ(manager().GetStarInCurrentMap(), 1);
  EXPECT_EQ(Played("audio/star"), 1);
  EXPECT_EQ(Score(), Points(TypeOfBonusScore::EatStar));
  EXPECT_EQ(GamePlayPanel::transStar, engine::Vec3(1.5f, 0.6f, 0)) << "where the HUD's star flies from";
}

TEST_F(CollectTest, CoinOutOfABlockIsCreditedAtTheTopAndGoesBackToThePool) {
  engine::GameObject& block = Place("templates/level/BlockQuestion", {0, 6});
  const int coinsBefore = Coins();
  // The block hangs far above the standing hero, so this direct call is its only bump.
  block.GetComponent<Block>()->CheckPlayer(heroBody());
  Frames(1);
  EXPECT_EQ(Coins(), coinsBefore) << "credited when its pop ends";
  Seconds(1);
  EXPECT_EQ(Coins() - coinsBefore, 1);
  EXPECT_EQ(Score(), Points(TypeOfBonusScore::BornItemFromBrick)) << "no coin score of its own";
  // Pools are looked up by the prefab they copy, here the one the block spawned its item from.
  Pool* pool = SmartPool::Instance()->GetPool(block.GetComponent<Block>()->itemBorn);
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->inactiveCount(), 1u) << "parked again";
}

TEST_F(CollectTest, StarOutOfABlockRisesAndWaitsToBeTaken) {
  // The override swaps the template's own item for a star.
  engine::GameObject& block = Place("templates/level/BlockQuestion", {0, 1.7f}, {{"", {{"Block", {{"item", "star"}}}}}});
  block.GetComponent<Block>()->CheckPlayer(heroBody());
  Seconds(1);
  EXPECT_EQ(manager().GetStarInCurrentMap(), 0);
  // It stands one unit above the block: the hero jumps into it.
  PlaceHero({0, 2.7f}, {0, 0});
  // A few frames let the physics step and report the overlap with the star.
  Frames(3);
  EXPECT_EQ(manager().GetStarInCurrentMap(), 1);
}

TEST_F(CollectTest, PickUpReturnsToThePoolAndShowsItsText) {
  auto gem = engine::Assets::Get().Load<engine::Prefab>("templates/level/Gem");
  // An empty prefab is enough: only the number of copies made from it matters.
  auto label = engine::Prefab::FromBuilder("PickUpText", [](engine::GameObject&) { return true; });
  // Spawned through the pool, unlike the placed objects of the other tests, so that there is a
  // pool to return to. The pool keeps the object alive, which is why the raw pointer can still be
  // read after the pick-up.
  engine::GameObject* copy = SmartPool::Instance()->Spawn(gem, {1.5f, 0.5f, 0});
  ASSERT_NE(copy, nullptr);
  copy->GetComponent<BaseObject>()->text = label;
  hero().UpdateMovementRight();
  Seconds(0.6);
  EXPECT_FALSE(copy->activeSelf()) << "back in the pool";
  Pool* texts = SmartPool::Instance()->GetPool(label);
  ASSERT_NE(texts, nullptr);
  EXPECT_EQ(texts->nextId(), 1) << "one text shown";
}

TEST_F(CollectTest, OneCoverOfAGroupFadesThemAllWithOneSound) {
  engine::GameObject& group = Place("templates/level/HiddenBlockGroup", {2, 0.5f});
  Frames(1);
  hero().UpdateMovementRight();
  // Stops on the very frame the sound is published, so the flags below are read as the fade
  // starts. The limit of 120 frames keeps a missed touch from hanging the test.
  for (int i = 0; i < 120 && Played("audio/powerup_appear") == 0; ++i) Frames(1);
  ASSERT_EQ(Played("audio/powerup_appear"), 1);
  for (engine::GameObject* cover : group.children()) EXPECT_TRUE(cover->GetComponent<HiddenBlock>()->isSetColor);
  Seconds(0.6);
  for (engine::GameObject* cover : group.children()) EXPECT_EQ(Alpha(*cover), 0) << cover->name();
  EXPECT_EQ(Played("audio/powerup_appear"), 1) << "the boxes are off: no second discovery";
}

TEST_F(CollectTest, HiddenGroundFadesOnlyItself) {
  engine::GameObject& touched = Place("templates/level/HiddenGround", {2, 0.5f});
  // Placed on the left while the hero runs right from x = 0, so he never touches it.
  engine::GameObject& other = Place("templates/level/HiddenGround", {-4, 0.5f});
  Frames(1);
  hero().UpdateMovementRight();
  Seconds(2);
  EXPECT_EQ(Alpha(touched), 0);
  EXPECT_EQ(Alpha(other), 1);
}

TEST_F(CollectTest, CrumblingBrickGoesAfterItsTimeOnce) {
  const engine::Ref<engine::GameObject> brick(Place("templates/level/BrickShaky", {0, 3}));
  // He starts above the brick and drops onto it, which sets off the crumbling.
  PlaceHero({0, 4.2f});
  Frames(30);
  EXPECT_EQ(Played("audio/brick_break"), 1);
  EXPECT_TRUE(brick) << "it waits timeDestroy seconds";
  Seconds(0.5);
  EXPECT_FALSE(brick);
  EXPECT_EQ(Played("audio/brick_break"), 1);
  // With the brick gone he falls on to the floor, where he rests at about y = 0.495.
  Land();
  EXPECT_LT(hero().transform().position().y, 1.0f) << "the hero fell through where it was";
}

}  // namespace
