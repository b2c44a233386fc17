#include <gtest/gtest.h>

#include "tests/player/HeroTest.h"

namespace {

/// A pool of water (layer 4) from x = 20 to 30, six tiles deep, over the floor.
class WaterTest : public HeroTest {
 protected:
  void SetUp() override {
    HeroTest::SetUp();
    AddTrigger("Water", {25, 3}, {10, 6}, 4);
  }
  /// Into the water: the step after this finds the overlap, the one after reports him inside.
  void Dive() {
    PlaceHero({25, 4});
    Frames(2);
  }
};

TEST_F(WaterTest, StrokesOnlyAfterTheWaterDelay) {
  controls().ClickJump();  // held from before the dive
  Dive();
  ASSERT_TRUE(hero().isUnderWater);
  const int delayFrames = static_cast<int>(hero().timeInWater * 60) - 4;
  for (int frame = 0; frame < delayFrames; ++frame) {
    Frames(1);
    EXPECT_LT(body().velocity().y, hero().forceUpPlayerInWater * 0.5f) << "no stroke before the delay, frame " << frame;
  }
  EXPECT_FALSE(hero().canSwim);
  Seconds(0.1);
  EXPECT_TRUE(hero().canSwim);
  Frames(1);
  EXPECT_GT(body().velocity().y, hero().forceUpPlayerInWater * 0.8f) << "holding jump keeps stroking";
  EXPECT_EQ(Track(0), "swim_idle");
}

TEST_F(WaterTest, AQuickDipStillAllowsStrokesTheDelayAfterEntering) {
  Dive();
  ASSERT_TRUE(hero().isUnderWater);
  PlaceHero({0, 4});  // out again at once
  Frames(2);
  ASSERT_FALSE(hero().isUnderWater);
  EXPECT_FALSE(hero().canSwim);
  Seconds(hero().timeInWater);
  EXPECT_TRUE(hero().canSwim) << "the delayed call survives leaving the water";
}

TEST_F(WaterTest, SwimmingSwapsToTheSwimmingBoxesAndDragUntilOutOfTheWater) {
  Dive();
  Frames(2);
  EXPECT_TRUE(hero().boxCollider->offset() == hero().offsetSwim);
  EXPECT_TRUE(hero().boxCollider->size() == hero().sizeSwim);
  EXPECT_TRUE(hero().boxTrigger->size() == hero().sizeTriggerSwim);
  EXPECT_EQ(body().drag(), hero().linearDragInWater);
  EXPECT_EQ(body().gravityScale(), hero().gravityScaleInWater);
  EXPECT_TRUE(hero().effectBubble->activeSelf());

  Seconds(3);  // sinks to the floor of the pool: standing boxes again
  EXPECT_TRUE(hero().isGround);
  EXPECT_TRUE(hero().boxCollider->offset() == hero().offsetIdle);
  EXPECT_EQ(Track(0), "idle_mainMenu");

  PlaceHero({0, kStandHeight + 0.1f});
  Frames(3);
  EXPECT_FALSE(hero().isUnderWater);
  EXPECT_EQ(body().drag(), hero().linearDragInAir);
  EXPECT_FALSE(hero().effectBubble->activeSelf());
}

TEST_F(WaterTest, TheSwapChangesNothingWhenTheOffsetAlreadyMatches) {
  hero().boxCollider->SetSize({2, 2});
  hero().CollisionWater(false);  // offset already the standing one
  EXPECT_TRUE(hero().boxCollider->size() == engine::Vec2(2, 2));
  hero().CollisionWater(true);
  EXPECT_TRUE(hero().boxCollider->size() == hero().sizeSwim);
}

}  // namespace
