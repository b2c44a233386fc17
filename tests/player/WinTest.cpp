/*
 * Follows the ending from the flagpole to the castle, and checks that the controls do nothing
 * meanwhile. The first test walks one sequence in order: hugging the pole, standing, running to
 * the castle point, then the finale and the animation queued behind it. Its waits build on each
 * other, each starting where the previous stage was checked.
 */
#include <gtest/gtest.h>

#include "tests/player/HeroTest.h"

namespace {

class WinTest : public HeroTest {};

TEST_F(WinTest, HoldsThePoleLandsThenRunsToTheCastlePoint) {
  engine::GameObject& castle = engine::GameObject::Create("CastlePoint");
  castle.transform().SetPosition({8, 1, 0});
  PlaceHero({0, 4});  // up the pole
  hero().ReachFlag(&castle, 0);
  EXPECT_TRUE(hero().isRunActionWin);
  EXPECT_EQ(Track(0), "hug");
  EXPECT_FALSE(controls().enabled());
  EXPECT_TRUE(hero().GetIsImmortal());
  EXPECT_FALSE(hero().triggerInPlayer->gameObject().activeSelf());
  EXPECT_EQ(body().gravityScale(), hero().gravityScaleWin);

  // Slides down slowly, then stands.
  for (int i = 0; i < 600 && Track(0) == "hug"; ++i) Frames(1);
  EXPECT_EQ(Track(0), "idle_mainMenu");
  EXPECT_EQ(hero().transform().position().x, 0);
  // The extra 0.05 s carries him a few frames into the run, enough for x to have left 0.
  Seconds(hero().timeWin + 0.05);
  EXPECT_EQ(Track(0), "run");
  EXPECT_GT(hero().transform().position().x, 0);
  Seconds(hero().timeMoveToCaster);
  EXPECT_EQ(hero().transform().position().x, 8);
  EXPECT_EQ(Track(0), "win_endGame");
  Seconds(1.1);
  EXPECT_EQ(Track(0), "win") << "queued after the finale";
}

TEST_F(WinTest, ControlsPressedWhileWinningDoNothing) {
  engine::GameObject& castle = engine::GameObject::Create("CastlePoint");
  hero().ReachFlag(&castle, 0);
  controls().ClickRight();
  controls().ClickJump();
  EXPECT_EQ(hero().moveInput, 0);
  EXPECT_FALSE(hero().jumpInput);
}

}  // namespace
