/*
 * Pins down the timing of animation tracks: when an entry completes, when a queued one takes over,
 * how a replaced or emptied pose fades, and when events fire. Update advances time and runs the
 * callbacks, while Apply writes the pose into the skeleton, so tests that look only at names,
 * times or callbacks call Update alone. Expected poses come from the shared test data: "swing"
 * turns the arm by 90 degrees per one-second pass, "raise" holds it at 40, "kick" at -30, and
 * "reach" moves its x from 1 to 2 in half a second.
 */
#include "engine/anim/AnimationState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Skeleton.h"
#include "engine/log/Log.h"
#include "tests/anim/TestSkeleton.h"

namespace {

using engine::AnimationState;
using engine::Skeleton;
using engine::TrackEntry;

/// A skeleton and its state, stepped by fixed 1/60 s frames the way a view steps them.
class AnimationStateTest : public ::testing::Test {
 protected:
  // Update comes before Apply so the pose shows the time just reached; the other way round it
  // would lag by one frame. With the default delta, n frames put "swing" at 1.5 * n degrees.
  void Frames(int count, float delta = 1.0f / 60.0f) {
    for (int i = 0; i < count; ++i) {
      state.Update(delta);
      state.Apply(skeleton);
    }
  }
  float ArmRotation() const { return skeleton.bones()[1].rotation; }
  float ArmX() const { return skeleton.bones()[1].x; }
  void RecordEvents() {
    state.AddEventListener([this](TrackEntry& entry, const std::string& name) {
      events.push_back(std::string(entry.AnimationName()) + ":" + name);
    });
  }

  // Must stay ahead of skeleton and state, whose initialisers use it; members are initialised in
  // declaration order.
  std::shared_ptr<const engine::SkeletonData> data = animtest::LoadTestSkeleton();
  Skeleton skeleton{data};
  AnimationState state{data};
  std::vector<std::string> events;
};

TEST_F(AnimationStateTest, SetAnimationRestartsEvenWhenTheSameNameIsPlaying) {
  state.SetAnimation(0, "swing", true);
  Frames(30);
  EXPECT_NEAR(state.GetCurrent(0)->trackTime(), 0.5f, 1e-4f);
  TrackEntry* again = state.SetAnimation(0, "swing", true);
  EXPECT_EQ(again->trackTime(), 0.0f);
  EXPECT_EQ(state.CurrentName(0), "swing");
  Frames(1);
  // One frame after the restart the arm is at 1.5 degrees. Had the old entry carried on from 0.5
  // s, it would be at 46.5.
  EXPECT_NEAR(ArmRotation(), 90.0f / 60.0f, 1e-3f);
}

TEST_F(AnimationStateTest, UnknownNamesAndTracksAreRefusedWithALogLine) {
  engine::LogCapture log;
  EXPECT_EQ(state.SetAnimation(0, "dance", true), nullptr);
  EXPECT_TRUE(log.Contains("Animation 'dance' not found in skeleton 'test'", engine::LogLevel::Error));
  EXPECT_EQ(state.SetAnimation(-1, "swing", true), nullptr);
  // kMaxTracks itself is the first index past the valid range.
  EXPECT_EQ(state.AddAnimation(AnimationState::kMaxTracks, "swing", true), nullptr);
  EXPECT_EQ(state.CurrentName(0), "");
}

TEST_F(AnimationStateTest, OnceEntryCompletesOnceAndHoldsItsLastPose) {
  int completions = 0;
  state.SetAnimation(0, "reach", false)->OnComplete([&] { ++completions; });
  // 29 frames are 0.483 s, just short of the 0.5 s length, and two more make 0.517 s. Keeping a
  // frame away from the boundary means rounding in the summed deltas can't decide the result.
  Frames(29);
  EXPECT_EQ(completions, 0);
  Frames(2);
  EXPECT_EQ(completions, 1);
  Frames(120);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(state.CurrentName(0), "reach");  // still "playing" while it holds its end
  EXPECT_TRUE(state.GetCurrent(0)->IsComplete());
  EXPECT_NEAR(ArmX(), 2.0f, 1e-5f);
}

TEST_F(AnimationStateTest, LoopingEntryCompletesAtEveryPassEnd) {
  int completions = 0;
  state.SetAnimation(0, "swing", true)->OnComplete([&] { ++completions; });
  // The extra frame carries the time safely past the third pass end, to about 3.017 s.
  Frames(60 * 3 + 1);
  EXPECT_EQ(completions, 3);
  EXPECT_NEAR(ArmRotation(), 90.0f / 60.0f, 0.1f);  // wrapped round to the start of a pass
}

TEST_F(AnimationStateTest, ReplacedOrClearedEntriesNeverComplete) {
  struct Case {
    const char* name;
    // The table's lambdas capture nothing, so they convert to plain function pointers and get the
    // state as an argument.
    void (*interrupt)(AnimationState&);
  };
  const Case cases[] = {
      {"set on the same track", [](AnimationState& s) { s.SetAnimation(0, "raise", true); }},
      {"fade to empty", [](AnimationState& s) { s.SetEmptyAnimation(0, 0.2f); }},
      {"clear the track", [](AnimationState& s) { s.ClearTrack(0); }},
      {"clear all tracks", [](AnimationState& s) { s.ClearTracks(); }},
  };
  for (const Case& c : cases) {
    // A new state for each case keeps one interruption from affecting the next. The entry is cut
    // off at 0.25 s of its 0.5 s, then two more seconds run, long enough for any late completion
    // to show.
    AnimationState fresh(data);
    int completions = 0;
    fresh.SetAnimation(0, "reach", false)->OnComplete([&] { ++completions; });
    fresh.Update(0.25f);
    c.interrupt(fresh);
    for (int i = 0; i < 120; ++i) fresh.Update(1.0f / 60.0f);
    EXPECT_EQ(completions, 0) << c.name;
  }
}

TEST_F(AnimationStateTest, QueuedEntryStartsWhenTheOnceEntryEndsCarryingTheOvershoot) {
  std::vector<std::string> order;
  state.SetAnimation(0, "reach", false)->OnComplete([&] { order.push_back("reach done"); });
  TrackEntry* next = state.AddAnimation(0, "swing", true);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(state.CurrentName(0), "reach");
  state.Update(0.4f);
  EXPECT_EQ(state.CurrentName(0), "reach");
  state.Update(0.2f);
  EXPECT_EQ(state.CurrentName(0), "swing");
  // 0.4 + 0.2 = 0.6 s, which is 0.1 s past the end of "reach". The new entry starts with that
  // remainder, so chained animations don't lose time to frame length.
  EXPECT_NEAR(state.GetCurrent(0)->trackTime(), 0.1f, 1e-5f);
  EXPECT_EQ(order, std::vector<std::string>{"reach done"});
}

TEST_F(AnimationStateTest, QueuedEntryWaitsForTheEndOfTheLoopingPassAndItsDelay) {
  state.SetAnimation(0, "swing", true);
  state.Update(1.3f);
  state.AddAnimation(0, "raise", false, 0.2f);
  state.Update(0.8f);  // 2.1 s: pass 2 ends at 2.0, plus the 0.2 s delay
  EXPECT_EQ(state.CurrentName(0), "swing");
  state.Update(0.15f);
  EXPECT_EQ(state.CurrentName(0), "raise");
  // 1.3 + 0.8 + 0.15 = 2.25 s, and the entry was due at 2.2 s. The wait runs to the end of the
  // pass that was playing when the entry was queued.
  EXPECT_NEAR(state.GetCurrent(0)->trackTime(), 0.05f, 1e-5f);
}

TEST_F(AnimationStateTest, AddOnAnEmptyTrackStartsAtOnceAfterItsDelay) {
  state.AddAnimation(2, "kick", false, 0.5f);
  // The entry is current from the start and its name is visible, but its time stays at 0 until the
  // 0.5 s delay is used up.
  EXPECT_EQ(state.CurrentName(2), "kick");
  state.Update(0.4f);
  EXPECT_EQ(state.GetCurrent(2)->trackTime(), 0.0f);
  state.Update(0.2f);
  EXPECT_NEAR(state.GetCurrent(2)->trackTime(), 0.1f, 1e-5f);
}

TEST_F(AnimationStateTest, EmptyAnimationFadesTheTrackAndCompletesWhenTheMixIsOver) {
  state.SetAnimation(0, "raise", true);
  Frames(1);
  EXPECT_NEAR(ArmRotation(), 40.0f, 1e-4f);
  int completions = 0;
  TrackEntry* empty = state.SetEmptyAnimation(0, 0.2f);
  empty->OnComplete([&] { ++completions; });
  EXPECT_TRUE(empty->IsEmptyAnimation());
  Frames(6);  // 0.1 s: half way
  EXPECT_NEAR(ArmRotation(), 20.0f, 0.5f);
  EXPECT_EQ(completions, 0);
  Frames(5);  // 0.183 s
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(state.CurrentName(0), "<empty>");
  Frames(2);  // 0.217 s
  EXPECT_EQ(completions, 1);
  // A finished empty entry leaves its track, unlike a finished once entry, which stays current and
  // holds its last pose.
  EXPECT_EQ(state.GetCurrent(0), nullptr);
  EXPECT_NEAR(ArmRotation(), 0.0f, 1e-4f);
}

TEST_F(AnimationStateTest, EmptyAnimationOnAnEmptyTrackStillCompletesAfterTheMix) {
  int completions = 0;
  // There is no earlier pose to fade here, yet completion still waits for the mix: 5 frames are
  // 0.083 s and 7 are 0.117 s.
  state.SetEmptyAnimation(1, 0.1f)->OnComplete([&] { ++completions; });
  Frames(5);
  EXPECT_EQ(completions, 0);
  Frames(2);
  EXPECT_EQ(completions, 1);
}

TEST_F(AnimationStateTest, CompletionCallbackMayFadeItsOwnTrack) {
  // The hero's overlay: "default" once on track 1, then fade track 1 out over 0.1 s.
  bool faded = false;
  state.SetAnimation(0, "swing", true);
  state.SetAnimation(1, "kick", false)->OnComplete([&] {
    // This replaces the very entry whose completion is being reported, so Update has to cope with
    // a track changing under it.
    state.SetEmptyAnimation(1, 0.1f)->OnComplete([&] { faded = true; });
  });
  Frames(25);  // just past 0.4 s: kick has ended
  EXPECT_EQ(state.CurrentName(1), "<empty>");
  // 32 frames are 0.533 s in all, enough for the 0.4 s kick and the 0.1 s fade.
  Frames(7);
  EXPECT_TRUE(faded);
  EXPECT_EQ(state.GetCurrent(1), nullptr);
  // Track 0 owns the arm again.
  EXPECT_NEAR(ArmRotation(), 90.0f * 32.0f / 60.0f, 0.1f);
}

TEST_F(AnimationStateTest, HigherTrackOverridesWhatItAnimates) {
  state.SetAnimation(0, "swing", true);
  state.SetAnimation(0 + 3, "kick", false);
  Frames(6);
  EXPECT_NEAR(ArmRotation(), -30.0f, 1e-4f);
  state.ClearTrack(3);
  Frames(1);
  // Track 0 kept advancing while it was overridden, so the arm returns at 7 frames' worth of
  // swing, 10.5 degrees, not where the kick began.
  EXPECT_NEAR(ArmRotation(), 90.0f * 7.0f / 60.0f, 1e-3f);
}

TEST_F(AnimationStateTest, ClearedTrackKeepsItsPose) {
  state.SetAnimation(0, "raise", true);
  Frames(2);
  // Clearing only stops the animation. Returning the arm to its setup pose takes
  // SetEmptyAnimation.
  state.ClearTracks();
  Frames(10);
  EXPECT_NEAR(ArmRotation(), 40.0f, 1e-4f);
}

TEST_F(AnimationStateTest, ReplacingWithoutMixSnapsWhatOnlyTheOldOneAnimatedToSetup) {
  state.SetAnimation(0, "reach", false);
  Frames(30);
  EXPECT_NEAR(ArmX(), 2.0f, 1e-4f);
  state.SetAnimation(0, "raise", true);
  Frames(1);
  // "raise" doesn't animate x, so nothing but a reset to the setup value of 1 can undo the 2 that
  // "reach" left.
  EXPECT_NEAR(ArmX(), 1.0f, 1e-5f);
  EXPECT_NEAR(ArmRotation(), 40.0f, 1e-4f);
}

TEST_F(AnimationStateTest, MixDurationCrossFadesSharedProperties) {
  state.SetAnimation(0, "kick", true);  // -30
  Frames(1);
  state.SetAnimation(0, "raise", true)->SetMixDuration(0.2f);  // 40
  Frames(6);
  // Half of the 0.2 s mix gives -30 + 0.5 * 70 = 5 degrees.
  EXPECT_NEAR(ArmRotation(), 5.0f, 0.5f);  // half way from -30 to 40
  Frames(7);
  EXPECT_NEAR(ArmRotation(), 40.0f, 1e-4f);
}

TEST_F(AnimationStateTest, EventsFireOncePerPassAtTheirTime) {
  RecordEvents();
  state.SetAnimation(0, "swing", true);
  Frames(29);
  EXPECT_TRUE(events.empty());
  Frames(2);
  EXPECT_EQ(events, std::vector<std::string>{"swing:hit"});
  Frames(60 * 2);  // past 2.5 s
  // 151 frames are about 2.517 s, so the hits at 0.5, 1.5 and 2.5 s have all fired.
  EXPECT_EQ(events.size(), 3u);
}

TEST_F(AnimationStateTest, EventsAtPassBoundariesFireOnceEachWhateverTheFrameLength) {
  // Steps of 0.25 and 0.5 land exactly on pass boundaries, 3.5/3 crosses one in every frame, and
  // 3.5 covers all the passes in a single update.
  const float deltas[] = {1.0f / 60.0f, 0.25f, 0.5f, 3.5f / 3.0f, 3.5f};
  for (float delta : deltas) {
    AnimationState fresh(data);
    std::vector<std::string> seen;
    fresh.AddEventListener([&](TrackEntry&, const std::string& name) { seen.push_back(name); });
    fresh.SetAnimation(0, "tick", true);
    // Adding 0.5 rounds to the nearest count, since plain truncation could lose a frame to float
    // error. The counts are 210, 14, 7, 3 and 1.
    const int frames = static_cast<int>(3.5f / delta + 0.5f);
    for (int i = 0; i < frames; ++i) fresh.Update(delta);
    // 3.5 s: four passes begun ("start"), three ended ("end").
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "end"), 3) << "delta " << delta;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "start"), 4) << "delta " << delta;
  }
}

TEST_F(AnimationStateTest, TimeScaleZeroFreezesPoseEventsAndCompletion) {
  RecordEvents();
  int completions = 0;
  state.SetAnimation(0, "swing", true)->OnComplete([&] { ++completions; });
  Frames(15);
  const float frozen = ArmRotation();
  state.timeScale = 0;
  Frames(600);
  EXPECT_EQ(ArmRotation(), frozen);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(completions, 0);
  state.timeScale = 1;
  // 15 frames before the freeze and 17 after make 0.533 s of animation time, just past the hit at
  // 0.5 s. The ten frozen seconds count for nothing.
  Frames(17);
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(AnimationStateTest, SlotColourAndAttachmentTimelines) {
  state.SetAnimation(1, "flash", true);
  state.SetAnimation(0, "blink", true);
  Frames(1);
  EXPECT_EQ(skeleton.slots()[0].color, engine::Color(1, 0, 0, 1));
  EXPECT_EQ(data->attachmentNames()[skeleton.slots()[1].attachmentName], "open");
  Frames(30);
  EXPECT_EQ(data->attachmentNames()[skeleton.slots()[1].attachmentName], "closed");
  // A mix duration of 0 drops the animation without a fade, so colour and attachment are back at
  // their setup values within two frames.
  state.SetEmptyAnimation(1, 0);
  state.SetEmptyAnimation(0, 0);
  Frames(2);
  EXPECT_EQ(skeleton.slots()[0].color, engine::Color::White());
  EXPECT_EQ(data->attachmentNames()[skeleton.slots()[1].attachmentName], "open");
}

TEST_F(AnimationStateTest, ListenerRemovedInsideAnEventIsNotCalledAgain) {
  int calls = 0;
  // Declared before the listener because the lambda captures it by reference; it gets its value
  // when AddEventListener returns, before any Update can fire an event.
  int id = 0;
  id = state.AddEventListener([&](TrackEntry&, const std::string&) {
    ++calls;
    state.RemoveEventListener(id);
  });
  state.SetAnimation(0, "tick", true);
  Frames(60 * 3);
  EXPECT_EQ(calls, 1);
}

}  // namespace
