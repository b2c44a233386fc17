#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "game/level/Block.h"
#include "tests/blocks/LevelWorld.h"

namespace {

class BlockBumpTest : public LevelWorld {
 protected:
  /// The hero just under the block at `blockX`, rising into it.
  void BumpFromBelow(float heroX, float blockBottom) {
    PlaceHero({heroX, blockBottom - kStandHeight - 0.15f}, {0, 7});
  }
};

TEST_F(BlockBumpTest, SmallHeroBumpsAnEmptyBlock) {
  engine::GameObject& block = Place("templates/level/Block", {0, 2.5f});
  Frames(1);
  BumpFromBelow(0, 2.0f);
  float highest = 0;
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    highest = std::max(highest, block.GetChild(0)->transform().localPosition().y);
  }
  EXPECT_EQ(Played("audio/brick_bump"), 1);
  EXPECT_EQ(Played("audio/brick_break"), 0);
  EXPECT_GT(highest, 0.2f);
  Seconds(2);
  EXPECT_FALSE(block.isDestroyRequested());
  EXPECT_EQ(block.GetChild(0)->transform().localPosition().y, 0);
}

}  // namespace
