/*
 * Checks how a Sequence places tweens, waits and callbacks on one timeline and plays, loops,
 * rewinds and kills them as a unit. Callbacks made by Note write to the journal of the fixture,
 * whose entries read "frame:label". Frames last 1/60 s, so a time of 0.5 s falls on frame 30. The
 * tests step to a chosen frame, often in the middle of a tween, and compare the object's transform
 * and the journal with values worked out from the timeline.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "tests/tween/TweenTest.h"

namespace {

using engine::Ease;
using engine::GameObject;
using engine::LoopType;
using engine::Sequence;
using engine::Tweens;
using engine::Vec3;
using tweentest::TweenTest;
using Journal = std::vector<std::string>;

class SequenceTween : public TweenTest {};

// The move fills 0 to 0.5 s, the wait lasts until 1.5 s and the shrink until 2 s, which puts the
// borders on frames 30, 90 and 120. Where several entries share a frame, the journal also fixes
// their order: the sequence starts before its first callback, and that comes before the first
// tween.
TEST_F(SequenceTween, RunsItsTweensIntervalsAndCallbacksInTimelineOrder) {
  GameObject& o = Make();
  Tweens::Sequence()
      .AppendCallback(Note("begin"))
      .Append(Tweens::MoveY(o.transform(), 2, 0.5f).OnStart(Note("rise.start")).OnComplete(Note("rise.end")))
      .AppendInterval(1)
      .AppendCallback(Note("after wait"))
      .Append(Tweens::Scale(o.transform(), 0, 0.5f).OnStart(Note("shrink.start")))
      .OnStart(Note("sequence.start"))
      .OnComplete(Note("sequence.end"));
  Frames(60);
  EXPECT_EQ(o.transform().position().y, 2);  // holds still through the wait
  EXPECT_EQ(o.transform().localScale(), Vec3(1, 1, 1));
  Frames(60);
  EXPECT_EQ(o.transform().localScale(), Vec3(0, 0, 0));
  EXPECT_EQ(journal, (Journal{"1:sequence.start", "1:begin", "1:rise.start", "30:rise.end", "90:after wait",
                              "90:shrink.start", "120:sequence.end"}));
}

TEST_F(SequenceTween, JoinPlaysAlongsideTheLastAddedAndInsertPlacesAtATime) {
  GameObject& o = Make();
  Sequence s = Tweens::Sequence()
                   .Append(Tweens::MoveX(o.transform(), 4, 1).SetEase(Ease::Linear))
                   .Join(Tweens::Scale(o.transform(), 3, 0.5f).SetEase(Ease::Linear))
                   .Insert(0.75f, Tweens::MoveY(o.transform(), 1, 0.5f).SetEase(Ease::Linear))
                   .InsertCallback(0.25f, Note("quarter"));
  // The inserted tween ends at 0.75 + 0.5 s, later than the appended one, and so sets the
  // duration. The joined tween starts together with the move at 0.
  EXPECT_FLOAT_EQ(s.Duration(), 1.25f);
  // At 0.25 s the move is a quarter done, so x is 1. The scale is half way from 1 to 3, so it is
  // 2, and the inserted tween has not begun.
  Frames(15);
  EXPECT_NEAR(o.transform().position().x, 1, 1e-4f);
  EXPECT_NEAR(o.transform().localScale().x, 2, 1e-4f);
  EXPECT_EQ(o.transform().position().y, 0);
  // At 1 s the inserted tween is 0.25 s into its 0.5 s, hence y is 0.5.
  Frames(45);
  EXPECT_NEAR(o.transform().position().y, 0.5f, 1e-4f);
  EXPECT_EQ(journal, (Journal{"15:quarter"}));
}

TEST_F(SequenceTween, RestartLoopsRewindToTheStartAndFireCallbacksEveryPass) {
  GameObject& o = Make();
  Tweens::Sequence()
      .Append(Tweens::MoveX(o.transform(), 1, 0.5f).SetEase(Ease::Linear))
      .AppendCallback(Note("end of pass"))
      .SetLoops(2, LoopType::Restart)
      .OnComplete(Note("done"));
  // Frame 45 is 0.25 s into the second pass, so x has gone back to 0 and reached 0.5 again.
  Frames(45);
  EXPECT_NEAR(o.transform().position().x, 0.5f, 1e-4f);
  Frames(15);
  EXPECT_EQ(o.transform().position().x, 1);
  EXPECT_EQ(journal, (Journal{"30:end of pass", "60:end of pass", "60:done"}));
}

TEST_F(SequenceTween, RestartPutsTweensNotYetReachedBackToTheirStart) {
  GameObject& o = Make();
  Tweens::Sequence()
      .Append(Tweens::MoveX(o.transform(), 1, 0.5f).SetEase(Ease::Linear))
      .Append(Tweens::ScaleX(o.transform(), 2, 0.5f).SetEase(Ease::Linear))
      .SetLoops(2, LoopType::Restart);
  Frames(59);
  // After 59 frames the scale tween has done 29 of its 30 frames: 1 + 29/30.
  EXPECT_NEAR(o.transform().localScale().x, 2 - 1.0f / 30, 1e-4f);
  Frames(16);
  EXPECT_NEAR(o.transform().position().x, 0.5f, 1e-4f);
  // Frame 75 is 0.25 s into the second pass, where the scale tween has not begun. Its value must
  // already be back at 1 and not stay at the 2 it reached in the first pass.
  EXPECT_EQ(o.transform().localScale().x, 1);
}

// The second pass runs backwards from frame 30, so x is 0.5 again at frame 45 and 0 at frame 60.
// The callback at the turning point fires once, not once for each pass; the one at the start fires
// again when the way back reaches it.
TEST_F(SequenceTween, YoyoLoopsRunBackAndFireEachCallbackOncePerPassing) {
  GameObject& o = Make();
  Tweens::Sequence()
      .AppendCallback(Note("at start"))
      .Append(Tweens::MoveX(o.transform(), 1, 0.5f).SetEase(Ease::Linear))
      .AppendCallback(Note("at end"))
      .SetLoops(2, LoopType::Yoyo)
      .OnComplete(Note("done"));
  Frames(45);
  EXPECT_NEAR(o.transform().position().x, 0.5f, 1e-4f);
  Frames(15);
  EXPECT_EQ(o.transform().position().x, 0);
  EXPECT_EQ(journal, (Journal{"1:at start", "30:at end", "60:at start", "60:done"}));
}

TEST_F(SequenceTween, TwoTweensOfOneValueHandOverAcrossALoop) {
  GameObject& o = Make();
  o.transform().SetEulerAngles({0, 0, 0});
  Tweens::Sequence()
      .Append(Tweens::RotateZ(o.transform(), 15, 0.5f).SetEase(Ease::Linear))
      .Append(Tweens::RotateZ(o.transform(), -15, 0.5f).SetEase(Ease::Linear))
      .SetLoops(-1);
  Frames(45);
  EXPECT_NEAR(o.transform().eulerAngles().z, 0, 1e-3f);  // half way from 15 back to -15
  // 63 frames are 1.05 s, so the second pass is 0.05 s old: a tenth of the way from 0 to 15 is
  // 1.5.
  Frames(18);  // into the second pass: rewound to 0, then on towards 15
  EXPECT_NEAR(o.transform().eulerAngles().z, 1.5f, 1e-2f);
}

TEST_F(SequenceTween, AnEndlessSequenceRunsUntilItsTargetsTweensAreKilled) {
  GameObject& icon = Make();
  Sequence s = Tweens::Sequence()
                   .Append(Tweens::RotateZ(icon.transform(), 15, 0.8f))
                   .Append(Tweens::RotateZ(icon.transform(), -15, 0.8f))
                   .SetLoops(-1)
                   .SetUpdate(true)
                   .OnKill(Note("killed"));
  engine::Time::SetTimeScale(0);
  Frames(600);
  EXPECT_TRUE(s.IsPlaying());
  // The count is 1 although two tweens have this target: the sequence is killed as a whole.
  EXPECT_EQ(Tweens::Kill(&icon.transform()), 1);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(journal, (Journal{"600:killed"}));
  EXPECT_EQ(manager().liveCount(), 0u);  // its tweens went with it
}

// The kill comes at frame 10, during the move. Completing jumps y to its end value, skips the wait
// and fires both remaining callbacks in that same frame.
TEST_F(SequenceTween, KillWithCompleteRunsTheRestOfTheTimeline) {
  GameObject& o = Make();
  Sequence s = Tweens::Sequence()
                   .Append(Tweens::MoveY(o.transform(), 2, 0.5f))
                   .AppendInterval(1)
                   .AppendCallback(Note("drop"))
                   .OnComplete(Note("done"));
  Frames(10);
  s.Kill(true);
  EXPECT_EQ(o.transform().position().y, 2);
  EXPECT_EQ(journal, (Journal{"10:drop", "10:done"}));
}

TEST_F(SequenceTween, ASequenceWhoseTargetIsDestroyedSkipsItsRemainingCallbacks) {
  GameObject& hero = Make();
  Tweens::Sequence()
      .Append(Tweens::MoveY(hero.transform(), 2, 0.5f))
      .AppendInterval(1)
      .AppendCallback(Note("restore gravity"))
      .OnComplete(Note("done"));
  // Frame 40 lies in the wait, when the hero's only tween is already over. Destroying the hero
  // must still end the sequence, so the callback due at frame 90 never fires and OnComplete does
  // not either.
  Frames(40);
  GameObject::Destroy(hero);
  Frames(120);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(manager().liveCount(), 0u);
}

TEST_F(SequenceTween, TweensInsideASequenceAreControlledOnlyThroughIt) {
  engine::LogCapture log;
  GameObject& o = Make();
  engine::Tween inside = Tweens::MoveX(o.transform(), 1, 1);
  Sequence s = Tweens::Sequence().Append(inside);
  // Appending has handed the tween over to the sequence, so a direct Kill is refused with a
  // warning; pausing or killing the sequence does reach it.
  inside.Kill();
  EXPECT_TRUE(inside.IsActive());
  EXPECT_TRUE(log.Contains("controlled through its sequence", engine::LogLevel::Warning));
  s.Pause();
  EXPECT_FALSE(inside.IsPlaying());
  s.Kill();
  EXPECT_FALSE(inside.IsActive());
}

TEST_F(SequenceTween, AddingToAStartedSequenceIsRefusedAndTheTweenRunsOnItsOwn) {
  engine::LogCapture log;
  GameObject& o = Make();
  Sequence s = Tweens::Sequence().AppendInterval(1);
  Frames(1);
  // The sequence has played one frame and takes nothing more, so its duration stays 1. The tween
  // is not lost: it plays alone and reaches x = 1 after its 30 frames.
  s.Append(Tweens::MoveX(o.transform(), 1, 0.5f));
  EXPECT_TRUE(log.Contains("already started", engine::LogLevel::Error));
  EXPECT_FLOAT_EQ(s.Duration(), 1);
  Frames(30);
  EXPECT_EQ(o.transform().position().x, 1);
}

}  // namespace
