/*
 * Checks control of running tweens: pause, play, kill and complete, by target key or by handle,
 * and what becomes of tweens whose object or world is gone. Callbacks write their label and frame
 * number to the fixture's journal, so one comparison proves which of them ran, in what order and
 * in which frame. Handles that outlive their tween are tried against a newer tween in the same
 * slot. The tests at the end cover value tweens, which work through a getter and a setter.
 */
#include <gtest/gtest.h>

#include <memory>

#include "tests/tween/TweenTest.h"

namespace {

using engine::Color;
using engine::Ease;
using engine::GameObject;
using engine::Tween;
using engine::Tweens;
using engine::Vec3;
using tweentest::TweenTest;

class TweenControl : public TweenTest {};

TEST_F(TweenControl, PauseAndPlayByTargetTouchOnlyThatTargetsTweensAndResumeWhereTheyStopped) {
  GameObject& frozen = Make();
  GameObject& other = Make();
  Tweens::MoveX(frozen.transform(), 6, 1).SetEase(Ease::Linear);
  Tweens::Scale(frozen.transform(), 2, 1).SetEase(Ease::Linear);
  Tween free = Tweens::MoveX(other.transform(), 6, 1).SetEase(Ease::Linear);
  Frames(20);
  // The result counts the tweens reached: the move and the scale, both keyed by this transform.
  EXPECT_EQ(Tweens::Pause(&frozen.transform()), 2);
  const float heldX = frozen.transform().position().x;
  Frames(30);
  EXPECT_EQ(frozen.transform().position().x, heldX);
  EXPECT_NEAR(other.transform().position().x, 5, 1e-4f);
  EXPECT_TRUE(free.IsPlaying());

  EXPECT_EQ(Tweens::Play(&frozen.transform()), 2);
  // 20 frames ran before the pause, so 39 more make 59 and leave the tween one frame short of its
  // end.
  Frames(39);
  EXPECT_LT(frozen.transform().position().x, 6);
  Frames(1);
  EXPECT_EQ(frozen.transform().position().x, 6);  // 60 playing frames in all
  EXPECT_EQ(frozen.transform().localScale(), Vec3(2, 2, 2));
}

TEST_F(TweenControl, KillByTargetStopsWhereItIsRunsOnKillButNeverOnComplete) {
  GameObject& o = Make();
  Tween t = Tweens::MoveX(o.transform(), 6, 1).OnComplete(Note("complete")).OnKill(Note("kill"));
  Frames(10);
  const float x = o.transform().position().x;
  EXPECT_TRUE(Tweens::IsTweening(&o.transform()));
  EXPECT_EQ(Tweens::Kill(&o.transform()), 1);
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(Tweens::IsTweening(&o.transform()));
  Frames(60);
  EXPECT_EQ(o.transform().position().x, x);
  // The label carries frame 10, so OnKill ran inside Kill and not on a later frame. The 60 frames
  // since then added nothing.
  EXPECT_EQ(journal, (std::vector<std::string>{"10:kill"}));
}

TEST_F(TweenControl, KillWithCompleteJumpsToTheEndAndRunsOnCompleteThenOnKill) {
  GameObject& o = Make();
  Tweens::MoveX(o.transform(), 6, 1)
      .SetDelay(2)
      .OnStart(Note("start"))
      .OnComplete(Note("complete"))
      .OnKill(Note("kill"));
  // Three frames into a two-second delay the tween has not started. Completing it must still run
  // OnStart first, and all three callbacks fall in frame 3.
  Frames(3);
  Tweens::Kill(&o.transform(), true);
  EXPECT_EQ(o.transform().position().x, 6);
  EXPECT_EQ(journal, (std::vector<std::string>{"3:start", "3:complete", "3:kill"}));
}

TEST_F(TweenControl, AComponentKeyIsNotItsTransformKey) {
  struct Counter : engine::Component {
    int value = 0;
  };
  GameObject& o = Make();
  Counter& counter = o.AddComponent<Counter>();
  Tweens::MoveX(o.transform(), 6, 1);
  Tween count =
      Tweens::To([&] { return counter.value; }, [&](int v) { counter.value = v; }, 10, 1).SetTarget(&counter);
  // Both tweens belong to one object, but the key is the pointer given as target. Killing by the
  // component reaches the count and leaves the move running.
  EXPECT_EQ(Tweens::Kill(&counter), 1);
  EXPECT_FALSE(count.IsActive());
  EXPECT_TRUE(Tweens::IsTweening(&o.transform()));
}

TEST_F(TweenControl, ATweenWhoseObjectIsDestroyedEndsSilently) {
  GameObject& o = Make();
  Tween t = Tweens::MoveX(o.transform(), 6, 0.5f).OnComplete(Note("complete")).OnKill(Note("kill"));
  Frames(10);
  GameObject::Destroy(o);
  Frames(60);
  EXPECT_FALSE(t.IsActive());
  // Unlike Kill, destroying the object skips OnKill as well as OnComplete. The live count below
  // shows that the tween was released too.
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(manager().liveCount(), 0u);
}

TEST_F(TweenControl, AValueTweenLinkedToAComponentStopsWritingOnceItIsDestroyed) {
  struct Skin : engine::Component {
    Color color;
  };
  GameObject& boss = Make();
  Skin& skin = boss.AddComponent<Skin>();
  int writes = 0;
  // Getter and setter hold a reference to the component, so neither may run once it is freed.
  // SetTarget is what ties the tween's life to it.
  Tweens::To([&skin] { return skin.color; },
             [&skin, &writes](Color c) {
               skin.color = c;  // a use after free under the sanitizer if this ran late
               ++writes;
             },
             Color(1, 1, 1, 0), 1)
      .SetTarget(&skin)
      .OnComplete(Note("faded"));
  Frames(5);
  GameObject::Destroy(boss);  // takes effect at the end of the next frame
  Frames(60);
  // Five frames before Destroy plus the one in which the object was still alive.
  EXPECT_EQ(writes, 6);
  EXPECT_TRUE(journal.empty());
}

TEST_F(TweenControl, AHandleKeptAfterItsTweenEndedNeverTouchesTheTweenInItsSlot) {
  GameObject& o = Make();
  Tween old = Tweens::MoveX(o.transform(), 1, 0.1f);
  Frames(6);
  EXPECT_FALSE(old.IsActive());
  Frames(1);  // the slot goes back to the pool
  Tween fresh = Tweens::MoveX(o.transform(), -1, 0.5f);
  ASSERT_EQ(fresh.id().index, old.id().index);  // the same slot, or this shows nothing
  // All of these must be ignored. If one reached the new tween, it would be paused, killed, still
  // looping after its 30 frames, or would write "stale" to the journal.
  old.Pause();
  old.Kill();
  old.SetEase(Ease::InBack).SetLoops(3).OnComplete(Note("stale"));
  EXPECT_TRUE(fresh.IsPlaying());
  Frames(30);
  EXPECT_EQ(o.transform().position().x, -1);
  EXPECT_TRUE(journal.empty());
}

// A plain TEST without the fixture, because the test itself must decide when each world begins and
// ends.
TEST(TweenHandle, AHandleFromAWorldThatIsGoneReadsAsEnded) {
  Tween kept;
  {
    engine::World first;
    GameObject& o = GameObject::Create("o");
    kept = Tweens::MoveX(o.transform(), 1, 1);
    EXPECT_TRUE(kept.IsActive());
  }
  EXPECT_FALSE(kept.IsActive());
  kept.Kill();  // no world: nothing to do, nothing to crash
  engine::World second;
  GameObject& o = GameObject::Create("o");
  Tween fresh = Tweens::MoveX(o.transform(), 1, 1);
  // Both worlds hand out the same slot index, so the index alone cannot tell the old handle from
  // the new tween.
  ASSERT_EQ(fresh.id().index, kept.id().index);
  EXPECT_FALSE(kept.IsActive());
  kept.Kill();
  EXPECT_TRUE(fresh.IsActive());
}

TEST_F(TweenControl, CallbacksMayKillOrCompleteTheirOwnTween) {
  GameObject& a = Make();
  GameObject& b = Make();
  // Declared before it is assigned so that the callback can capture it. OnUpdate first runs when a
  // frame is stepped, and by then the handle is set.
  Tween selfKill;
  selfKill =
      Tweens::MoveX(a.transform(), 6, 1).OnUpdate([&] { selfKill.Kill(); }).OnComplete(Note("a.complete"));
  Tween selfComplete;
  selfComplete = Tweens::MoveX(b.transform(), 6, 1)
                     .OnUpdate([&] {
                       selfComplete.Complete();
                       // The second call finds the tween already ended and must do nothing, hence
                       // a single "b.complete" in the journal.
                       selfComplete.Complete();
                     })
                     .OnComplete(Note("b.complete"))
                     .OnKill(Note("b.kill"));
  Frames(2);
  EXPECT_LT(a.transform().position().x, 1);
  EXPECT_EQ(b.transform().position().x, 6);
  EXPECT_EQ(journal, (std::vector<std::string>{"1:b.complete", "1:b.kill"}));
}

TEST_F(TweenControl, TweensMadeByACallbackStartOnTheNextFrame) {
  GameObject& o = Make();
  Tweens::MoveX(o.transform(), 1, 0.1f).SetEase(Ease::Linear).OnComplete([&] {
    Tweens::MoveX(o.transform(), 2, 0.1f).SetEase(Ease::Linear).OnStart(Note("second.start"));
  });
  // The first tween ends in frame 6 and makes the second there. Frame 7 is the second's first of
  // six, so x is 1 + 1/6.
  Frames(7);
  EXPECT_EQ(journal, (std::vector<std::string>{"7:second.start"}));
  EXPECT_NEAR(o.transform().position().x, 1 + 1.0f / 6, 1e-4f);
}

struct RoundingCase {
  int from;
  int to;
  int middle;  // the value shown exactly half way
};

class IntTween : public TweenTest, public ::testing::WithParamInterface<RoundingCase> {};

TEST_P(IntTween, RoundsHalfAwayFromZeroAndEndsExactlyOnTheTarget) {
  int value = GetParam().from;
  // Built from the world's own step so that the duration is two frames and the first one lands on
  // the half, where the rounding rule decides.
  const auto frame = static_cast<float>(engine::World::kFixedDelta);
  Tweens::To([&] { return value; }, [&](int v) { value = v; }, GetParam().to, 2 * frame)
      .SetEase(Ease::Linear);
  Frames(1);  // exactly half way
  EXPECT_EQ(value, GetParam().middle);
  Frames(1);
  EXPECT_EQ(value, GetParam().to);
}

// 0 to 3 passes 1.5 and shows 2, and 0 to -3 shows -2. The last case passes 61728394.5, which
// needs more digits than a float holds, so it fails if the value is worked out in float.
INSTANTIATE_TEST_SUITE_P(HalfWay, IntTween,
                         ::testing::Values(RoundingCase{0, 3, 2}, RoundingCase{0, -3, -2},
                                           RoundingCase{10, 13, 12}, RoundingCase{-10, -13, -12},
                                           RoundingCase{5, 5, 5}, RoundingCase{0, 123456789, 61728395}));

TEST_F(TweenControl, ACountUpVisitsEveryIntegerOnce) {
  int value = 0;
  int changes = 0;
  Tweens::To([&] { return value; },
             [&](int v) {
               if (v != value) ++changes;
               value = v;
             },
             27, 5)
      .SetEase(Ease::InOutQuad)
      .SetUpdate(true);
  Frames(300);
  EXPECT_EQ(value, 27);
  // Easing in and out peaks at twice the average speed, 2 * 27 / 300 = 0.18 per frame, so no
  // integer is skipped. A repeat or a step back would raise the count.
  EXPECT_EQ(changes, 27);
}

TEST_F(TweenControl, AFadeTweensAlphaAndLeavesTheColour) {
  Color color(1, 0.5f, 0.25f, 1);
  Tweens::Fade([&] { return color; }, [&](Color c) { color = c; }, 0, 0.5f);
  Frames(10);
  // The tint survives only if each update reads the current colour and replaces nothing but alpha.
  // A colour remembered from the start would bring red back to 1.
  color.r = 0.2f;  // someone tints it meanwhile
  Frames(20);
  EXPECT_EQ(color, Color(0.2f, 0.5f, 0.25f, 0));
}

}  // namespace
