#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/log/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/level/Block.h"
#include "game/level/EffectBurst.h"
#include "tests/blocks/LevelWorld.h"

namespace {

/// Block templates used below: the block's origin is its centre, its underside 0.5 below it.
constexpr float kBlockY = 2.5f;
constexpr float kUnderside = kBlockY - 0.5f;

class BlockBumpTest : public LevelWorld {
 protected:
  /// The hero just under the underside at x, rising into it.
  void RiseInto(float x) { PlaceHero({x, kUnderside - kStandHeight - 0.15f}, {0, 7}); }
  /// Rises into the block and follows it for `frames` frames; returns the highest its body part
  /// (child 0) got above its rest position.
  float BumpAndWatch(engine::GameObject& block, float x, int frames = 20) {
    RiseInto(x);
    float highest = 0;
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      if (block.GetChild(0) != nullptr) highest = std::max(highest, block.GetChild(0)->transform().localPosition().y);
    }
    return highest;
  }
  static bool Shows(engine::GameObject& block, std::size_t child) { return block.GetChild(child)->activeSelf(); }
  static int ActiveCopies(const char* name) {
    std::vector<EffectBurst*> effects;
    engine::Scene::Current().FindObjectsOfType(effects);
    return static_cast<int>(std::count_if(effects.begin(), effects.end(), [name](EffectBurst* e) {
      return e->gameObject().activeInHierarchy() && e->gameObject().name().rfind(name, 0) == 0;
    }));
  }
};

struct BumpCase {
  const char* name;
  const char* block;
  bool big;
  int bumpSounds;
  int breakSounds;
  bool breaks;
  int coins;
  bool usedLook;
};

class BumpByHero : public BlockBumpTest, public ::testing::WithParamInterface<BumpCase> {};

// A bump from below: a small hero only makes an empty block jump; a big one breaks it; a block
// with an item never breaks and yields the item whoever bumps it.
TEST_P(BumpByHero, ReactsAsItsContentsAndTheHeroSay) {
  const BumpCase& c = GetParam();
  if (c.big) MakeBig();
  engine::GameObject& block = Place(c.block, {0, kBlockY});
  const engine::Ref<engine::GameObject> alive(block);
  const int coinsBefore = Coins();
  Frames(1);
  const float highest = BumpAndWatch(block, 0);
  EXPECT_EQ(Played("audio/brick_bump"), c.bumpSounds);
  EXPECT_EQ(Played("audio/brick_break"), c.breakSounds);
  EXPECT_GT(highest, 0.2f) << "the parts jump at every bump that is not a break";
  if (c.breaks) {
    EXPECT_EQ(ActiveCopies("EffectBrick"), 1) << "debris where it broke";
  }
  Seconds(1.6);
  EXPECT_EQ(!alive, c.breaks) << "a break destroys the block 1.5 s later";
  if (!c.breaks) {
    EXPECT_EQ(Coins() - coinsBefore, c.coins);
    EXPECT_EQ(Shows(block, 1), c.usedLook);
    EXPECT_EQ(Shows(block, 0), !c.usedLook);
    EXPECT_EQ(block.GetChild(0)->transform().localPosition().y, 0) << "the parts come back to rest";
  }
}

INSTANTIATE_TEST_SUITE_P(Blocks, BumpByHero,
                         ::testing::Values(BumpCase{"SmallHeroEmptyBlock", "templates/level/Block", false, 1, 0, false, 0, false},
                                           BumpCase{"BigHeroEmptyBlock", "templates/level/Block", true, 1, 1, true, 0, false},
                                           BumpCase{"SmallHeroCoinBlock", "templates/level/BlockQuestion", false, 1, 0, false, 1, true},
                                           BumpCase{"BigHeroCoinBlock", "templates/level/BlockQuestion", true, 1, 0, false, 1, true}),
                         CaseName());

struct ReactionCase {
  const char* name;
  bool grown;
  const char* item;
  float velocityYAfter;
  bool breaks;
};

class BlockReaction : public BlockBumpTest, public ::testing::WithParamInterface<ReactionCase> {};

// The reaction itself, given a bumper rising at (3, 8): a break stops the rise and keeps the run.
TEST_P(BlockReaction, BreakCutsTheUpwardSpeedOnly) {
  const ReactionCase& c = GetParam();
  engine::GameObject& object = Place("templates/level/Block", {0, 6}, {{"", {{"Block", {{"item", c.item}}}}}});
  Block& block = *object.GetComponent<Block>();
  block.isGrow = c.grown;
  PlaceHero({0, 3});
  heroBody().SetVelocity({3, 8});
  block.CheckPlayer(heroBody());
  EXPECT_EQ(heroBody().velocity().y, c.velocityYAfter);
  EXPECT_EQ(heroBody().velocity().x, 3);
  EXPECT_EQ(Played("audio/brick_break"), c.breaks ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Blocks, BlockReaction,
                         ::testing::Values(ReactionCase{"SmallHero", false, "Null", 8, false},
                                           ReactionCase{"GrownHero", true, "Null", 0, true},
                                           ReactionCase{"GrownHeroItemBlock", true, "coin", 8, false}),
                         CaseName());

struct TimeItemCase {
  const char* name;
  float timeItem;
  std::vector<float> bumpTimes;  // seconds after the first bump
  int items;
  int usedAfterBump;  // 1-based
};

class ItemTime : public BlockBumpTest, public ::testing::WithParamInterface<TimeItemCase> {};

// timeItem 0 gives one item; a longer time gives one per bump until the first bump after it has
// run out, which gives the last and shows the used look.
TEST_P(ItemTime, YieldsUntilTheTimeHasRunOut) {
  const TimeItemCase& c = GetParam();
  engine::GameObject& object =
      Place("templates/level/BlockQuestion", {0, 6}, {{"", {{"Block", {{"timeItem", c.timeItem}}}}}});
  Block& block = *object.GetComponent<Block>();
  const int coinsBefore = Coins();
  float now = 0;
  for (std::size_t i = 0; i < c.bumpTimes.size(); ++i) {
    Seconds(c.bumpTimes[i] - now);
    now = c.bumpTimes[i];
    block.CheckPlayer(heroBody());
    EXPECT_EQ(block.isFixer, static_cast<int>(i) + 1 >= c.usedAfterBump) << "after bump " << i + 1;
  }
  Seconds(1);
  EXPECT_EQ(Coins() - coinsBefore, c.items);
  EXPECT_EQ(Score(), c.items * (Points(TypeOfBonusScore::BornItemFromBrick)));
  EXPECT_TRUE(object.GetChild(1)->activeSelf()) << "used look";
}

INSTANTIATE_TEST_SUITE_P(Blocks, ItemTime,
                         ::testing::Values(TimeItemCase{"Zero", 0, {0, 0.5f, 1}, 1, 1},
                                           TimeItemCase{"ThreeSeconds", 3, {0, 1, 2.5f, 3.1f, 3.5f}, 4, 4}),
                         CaseName());

TEST_F(BlockBumpTest, OfTwoNeighboursOnlyTheOneOverTheLeftTopCornerReacts) {
  engine::GameObject& left = Place("templates/level/Block", {0, kBlockY});
  engine::GameObject& right = Place("templates/level/Block", {1, kBlockY});
  Frames(1);
  RiseInto(0.5f);
  float leftHighest = 0;
  float rightHighest = 0;
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    leftHighest = std::max(leftHighest, left.GetChild(0)->transform().localPosition().y);
    rightHighest = std::max(rightHighest, right.GetChild(0)->transform().localPosition().y);
  }
  EXPECT_GT(leftHighest, 0.2f);
  EXPECT_EQ(rightHighest, 0);
  EXPECT_EQ(Played("audio/brick_bump"), 1);
}

TEST_F(BlockBumpTest, HiddenBlockIsNeitherSeenNorSolidUntilBumpedFromBelow) {
  engine::GameObject& block = Place("templates/level/BlockHidden", {0, kBlockY});
  Frames(1);
  EXPECT_FALSE(Shows(block, 0));
  // Dropped from above, the hero falls through it to the floor.
  PlaceHero({0, kBlockY + 1.5f});
  Land();
  EXPECT_LT(hero().transform().position().y, 1.0f);
  EXPECT_EQ(Played("audio/brick_bump"), 0);
  const int coinsBefore = Coins();
  BumpAndWatch(block, 0, 40);
  EXPECT_EQ(Played("audio/brick_bump"), 1);
  EXPECT_TRUE(block.GetComponent<engine::BoxCollider2D>()->enabled());
  EXPECT_TRUE(Shows(block, 1)) << "its coin came out: the used look shows";
  Seconds(1);
  EXPECT_EQ(Coins() - coinsBefore, 1);
  // Now solid: dropped from above, the hero stands on it.
  PlaceHero({0, kBlockY + 1.5f});
  Land();
  EXPECT_NEAR(hero().transform().position().y, kBlockY + 0.5f + kStandHeight, 0.05f);
}

TEST_F(BlockBumpTest, TouchingTheDetectorFromTheSideDoesNothing) {
  engine::GameObject& block = Place("templates/level/Block", {2, 0.55f});
  Frames(1);
  // The detector is the bottom strip of the block; the hero walks into it.
  hero().UpdateMovementRight();
  Seconds(0.5);
  EXPECT_EQ(Played("audio/brick_bump"), 0);
  EXPECT_EQ(block.GetChild(0)->transform().localPosition().y, 0);
}

TEST_F(BlockBumpTest, DetectorWithoutActionLogsAndDoesNothingElse) {
  engine::LogCapture log;
  engine::GameObject& block = Place("templates/level/Block", {0, kBlockY});
  block.GetChild(2)->GetComponent<CheckPlayer>()->action = nullptr;
  Frames(1);
  RiseInto(0);
  Frames(20);
  EXPECT_TRUE(log.Contains("TriggerAction is null", engine::LogLevel::Error));
  EXPECT_EQ(Played("audio/brick_bump"), 0);
}

}  // namespace
