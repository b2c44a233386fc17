/*
 * Checks which clock moves a tween and when in the frame it moves. Tweens on game time and on real
 * time are stepped under different time scales, then through a single very long frame. The last
 * test uses a component's callbacks to find where the tween pass falls.
 */
#include <gtest/gtest.h>

#include "tests/tween/TweenTest.h"

namespace {

using engine::Ease;
using engine::GameObject;
using engine::Tweens;
using engine::Vec3;
using tweentest::TweenTest;

class TweenClock : public TweenTest {};

TEST_F(TweenClock, AtTimeScaleZeroRealTimeTweensRunAndGameTimeTweensStandStill) {
  GameObject& game = Make();
  GameObject& real = Make();
  int gameUpdates = 0;
  bool realDone = false;
  Tweens::Move(game.transform(), {5, 0, 0}, 1).OnUpdate([&] { ++gameUpdates; });
  Tweens::Move(real.transform(), {5, 0, 0}, 1).SetUpdate(true).OnComplete([&] { realDone = true; });
  engine::Time::SetTimeScale(0);
  Frames(60);
  EXPECT_EQ(game.transform().position(), Vec3(0, 0, 0));
  EXPECT_EQ(gameUpdates, 0);
  EXPECT_TRUE(realDone);
  EXPECT_EQ(real.transform().position(), Vec3(5, 0, 0));

  engine::Time::SetTimeScale(1);
  Frames(60);
  EXPECT_EQ(game.transform().position(), Vec3(5, 0, 0));
  // The 60 frozen frames used up none of the tween's second, so the full 60 updates are still due.
  EXPECT_EQ(gameUpdates, 60);
}

TEST_F(TweenClock, GameTimeTweensFollowTheTimeScale) {
  GameObject& o = Make();
  Tweens::MoveX(o.transform(), 4, 1).SetEase(Ease::Linear);
  engine::Time::SetTimeScale(0.5f);
  // 60 frames at half speed make 0.5 s of game time, halfway to 4.
  Frames(60);
  EXPECT_NEAR(o.transform().position().x, 2, 1e-4f);
}

TEST_F(TweenClock, ALongRealFrameAdvancesRealTimeTweensByTheCappedDeltaOnly) {
  GameObject& o = Make();
  Tweens::MoveX(o.transform(), 3, 1).SetEase(Ease::Linear).SetUpdate(engine::TweenTime::Real);
  world().Step(30.0);  // back from the background
  EXPECT_NEAR(o.transform().position().x, 3 * world().clock().maxDelta, 1e-4f);
}

TEST_F(TweenClock, TweensAdvanceAfterUpdateInTheFrameTheyWereMadeIn) {
  struct Mover : engine::Component {
    // -1 lies outside the tween's path, so a LateUpdate that did not run fails the check.
    float seenInLateUpdate = -1;
    void Start() override { Tweens::MoveX(transform(), 1, 1).SetEase(Ease::Linear); }
    void LateUpdate() override { seenInLateUpdate = transform().position().x; }
  };
  Mover& mover = Make().AddComponent<Mover>();
  Frames(1);
  EXPECT_NEAR(mover.seenInLateUpdate, 1.0f / 60, 1e-5f);
}

}  // namespace
