/*
 * Pins down the frame on which a coroutine resumes after each kind of wait, and what stops it:
 * switching the object off, destroying it or using its handle. The routines of Host write to a
 * journal as they pass each point; the tests step the world by fixed frames of 1/60 s and compare
 * the journal. The clock test at the end works on a Clock of its own and needs no world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/Clock.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Routine;

class Host : public Component {
 public:
  std::vector<std::string> journal;

  Routine WaitGame(float seconds) {
    journal.push_back("begin");
    co_await engine::WaitForSeconds{seconds};
    journal.push_back("game");
  }
  Routine WaitReal(float seconds) {
    co_await engine::WaitForSecondsRealtime{seconds};
    journal.push_back("real");
  }
  Routine Frames(int count) {
    for (int i = 0; i < count; ++i) {
      co_await engine::NextFrame{};
      journal.push_back("frame" + std::to_string(i));
    }
  }
  Routine EndFrame() {
    co_await engine::EndOfFrame{};
    journal.push_back("end");
  }
  // The reference is kept across the wait, so the flag must outlive the routine; a temporary would
  // dangle.
  Routine Until(const bool& flag) {
    co_await engine::WaitUntil{[&flag] { return flag; }};
    journal.push_back("until");
  }
  Routine Child() {
    co_await engine::NextFrame{};
    journal.push_back("child");
  }
  Routine Parent() {
    co_await Child();
    journal.push_back("parent");
  }
  void LateUpdate() override {
    // Off by default, so that the other tests do not find "late" in their journals.
    if (markLate) journal.push_back("late");
  }
  bool markLate = false;
};

class RoutineTest : public testsupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // The world owns the object and host only points to it. After GameObject::Destroy a test must
    // not go through host once frames have run.
    host = &GameObject::Create("host").AddComponent<Host>();
  }
  Host* host = nullptr;
};

TEST_F(RoutineTest, RunsSynchronouslyToItsFirstWait) {
  host->StartCoroutine(host->WaitGame(1));
  EXPECT_EQ(host->journal, std::vector<std::string>{"begin"});
}

TEST_F(RoutineTest, GameTimeWaitEndsOnTheFirstFrameReachingItsDuration) {
  host->StartCoroutine(host->WaitGame(0.5f));
  Frames(29);
  EXPECT_EQ(host->journal.size(), 1u);
  Frames(1);  // 30 frames of 1/60 s
  EXPECT_EQ(host->journal.back(), "game");
}

// Seconds(2) is 120 frames, enough for the real wait of 0.5 s, while the game wait has not
// advanced at all. It needs its full 30 frames after the scale returns to 1.
TEST_F(RoutineTest, AtTimeScaleZeroGameWaitsStandStillAndRealWaitsGoOn) {
  host->StartCoroutine(host->WaitGame(0.5f));
  host->StartCoroutine(host->WaitReal(0.5f));
  engine::Time::SetTimeScale(0);
  Seconds(2);
  EXPECT_EQ(host->journal, (std::vector<std::string>{"begin", "real"}));
  engine::Time::SetTimeScale(1);
  Seconds(0.5);
  EXPECT_EQ(host->journal.back(), "game");
}

TEST_F(RoutineTest, SwitchingTheObjectOffStopsItsRoutinesForGood) {
  host->StartCoroutine(host->Frames(3));
  Frames(1);
  host->gameObject().SetActive(false);
  // Switching the object on again must not revive the routine: five more frames add nothing after
  // "frame0".
  host->gameObject().SetActive(true);
  Frames(5);
  EXPECT_EQ(host->journal, std::vector<std::string>{"frame0"});
  EXPECT_EQ(world().routines().RunningCount(), 0u);
}

// Unlike switching off the object, disabling only the component leaves both waits running.
TEST_F(RoutineTest, DisablingTheComponentDoesNotStopItsRoutines) {
  host->StartCoroutine(host->Frames(2));
  host->SetEnabled(false);
  Frames(2);
  EXPECT_EQ(host->journal, (std::vector<std::string>{"frame0", "frame1"}));
}

TEST_F(RoutineTest, CannotStartOnAnInactiveObject) {
  host->gameObject().SetActive(false);
  EXPECT_FALSE(host->StartCoroutine(host->Frames(1)));
  EXPECT_EQ(world().routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StopByHandleAndStaleHandlesAreHarmless) {
  const auto handle = host->StartCoroutine(host->Frames(3));
  host->StopCoroutine(handle);
  // The second call uses a handle whose routine is already gone and must do nothing.
  host->StopCoroutine(handle);
  Frames(3);
  EXPECT_TRUE(host->journal.empty());
}

TEST_F(RoutineTest, EndOfFrameRunsAfterLateUpdateOfTheSameFrame) {
  host->markLate = true;
  Frames(1);
  // Removes the "late" of the first frame, so the journal holds one frame only.
  host->journal.clear();
  host->StartCoroutine(host->EndFrame());
  Frames(1);
  EXPECT_EQ(host->journal, (std::vector<std::string>{"late", "end"}));
}

// The flag is true from the beginning, yet the routine still suspends and goes on one frame later.
TEST_F(RoutineTest, WaitUntilChecksOnLaterFrames) {
  bool flag = true;
  host->StartCoroutine(host->Until(flag));
  EXPECT_TRUE(host->journal.empty());
  Frames(1);
  EXPECT_EQ(host->journal, std::vector<std::string>{"until"});
}

TEST_F(RoutineTest, SubRoutineRunsToItsEndBeforeTheCallerGoesOn) {
  host->StartCoroutine(host->Parent());
  EXPECT_TRUE(host->journal.empty());
  // One frame finishes both: the parent resumes in the frame in which its child ends, without
  // another frame in between.
  Frames(1);
  EXPECT_EQ(host->journal, (std::vector<std::string>{"child", "parent"}));
}

TEST_F(RoutineTest, DestroyingTheObjectMidWaitStopsTheRoutine) {
  host->StartCoroutine(host->WaitGame(0.1f));
  GameObject::Destroy(host->gameObject());
  // The wait of 0.1 s would end after 6 frames, so 20 are more than enough to show a leftover
  // routine.
  Frames(20);
  EXPECT_EQ(world().routines().RunningCount(), 0u);
}

// Unlike a coroutine, a pending Invoke survives switching the object off: 0.25 s is 15 frames and
// Seconds(0.3) runs 18. The second call is dropped because the object is destroyed first.
TEST_F(RoutineTest, InvokeRunsOnGameTimeEvenWhenSwitchedOffUntilDestroyed) {
  int calls = 0;
  host->Invoke(0.25f, [&calls] { ++calls; });
  host->gameObject().SetActive(false);
  Seconds(0.3);
  EXPECT_EQ(calls, 1);
  host->Invoke(0.25f, [&calls] { ++calls; });
  GameObject::Destroy(host->gameObject());
  Seconds(0.5);
  EXPECT_EQ(calls, 1);
}

// A step of 2 s is cut to 1/3 s and then halved to 1/6 s; scaling first would give 1 s, cut to 1/3
// s. The time since startup still advances by the full 2 s.
TEST(ClockTest, RealDeltaIsCappedBeforeScaling) {
  engine::Clock clock;
  clock.timeScale = 0.5f;
  clock.BeginFrame(2.0);
  EXPECT_FLOAT_EQ(clock.unscaledDeltaTime, 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(clock.deltaTime, 1.0f / 6.0f);
  EXPECT_DOUBLE_EQ(clock.realtimeSinceStartup, 2.0);
}

}  // namespace
