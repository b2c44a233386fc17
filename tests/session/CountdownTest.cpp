/*
 * Follows the level countdown through the session manager, both by asking it for the current time
 * and by listening to the stream it publishes. Each test loads map 1, lets game time pass in
 * seconds and compares the whole seconds left. The cases cover pausing, dying, running out,
 * leaving the map and winning. Those that run out or leave shorten the countdown by writing the
 * remaining time directly, instead of waiting 500 seconds.
 */
#include <gtest/gtest.h>

#include "engine/time/Clock.h"
#include "game/core/RxManager.h"
#include "tests/session/SessionFixture.h"

namespace {

using sessiontest::SessionTest;

class CountdownTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    WriteMap(1, maptest::PlayableMap(2).Json());
    WriteMap(2, maptest::PlayableMap(2).Json());
    // The subscription comes before the load because the load publishes the first value, 500,
    // which the first test expects to have heard. The handle is kept in a field so that the
    // subscription lasts for the whole test.
    heard_ = RxManager::CountDownTimePlayGame.Subscribe([this](int seconds) { last_ = seconds; });
    Load(1);
  }

  int last_ = -1;
  engine::Subscription heard_;
};

TEST_F(CountdownTest, StartsAt500AndCountsGameSeconds) {
  EXPECT_EQ(manager->GetCurrentTime(), 500);
  EXPECT_EQ(last_, 500);
  // The extra 0.05 s carries the check just past the third tick, so rounding of frame times cannot
  // decide it: 500 - 3 = 497.
  Seconds(3.05);
  EXPECT_EQ(manager->GetCurrentTime(), 497);
  EXPECT_EQ(last_, 497);
  EXPECT_EQ(manager->scoreInCurrentMap, 0) << "starting the countdown adds nothing";
}

TEST_F(CountdownTest, StandsStillWhileTheGameIsPaused) {
  Seconds(1.05);
  engine::Time::SetTimeScale(0);
  Seconds(5);
  EXPECT_EQ(manager->GetCurrentTime(), 499);
  engine::Time::SetTimeScale(1);
  Seconds(1);
  EXPECT_EQ(manager->GetCurrentTime(), 498);
}

TEST_F(CountdownTest, KeepsRunningThroughTheDeathWaitAndARespawnDoesNotRestoreIt) {
  Seconds(10.05);
  ASSERT_EQ(manager->GetCurrentTime(), 490);
  // The hero's four-second death wait runs on game time like the countdown.
  Seconds(4);
  manager->PlayerReSpawn();
  EXPECT_EQ(manager->GetCurrentTime(), 486);
  Seconds(2);
  EXPECT_EQ(manager->GetCurrentTime(), 484);
}

TEST_F(CountdownTest, ReachingZeroOpensTheFailedLevelPanelWithoutKillingTheHero) {
  manager->timeCurrentMap = 2;
  Seconds(2.05);
  EXPECT_EQ(manager->GetCurrentTime(), 0);
  EXPECT_TRUE(panels.Has("failed level"));
  EXPECT_EQ(manager->outcome(), SessionOutcome::TimedOut);
  EXPECT_TRUE(heroObject->activeSelf());
}

TEST_F(CountdownTest, LeavingTheMapStopsItWithoutBonus) {
  struct Case {
    const char* leaving;
    std::function<void(GameManager&)> leave;
  };
  const Case cases[] = {
      {"for the main menu", [](GameManager& m) { m.DestroyMapCurrent(); }},
      {"for level select", [](GameManager& m) { m.CancelTime(); }},
      {"by a replay", [](GameManager& m) { m.ReplayCurrentMap(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.leaving);
    Load(1);
    manager->scoreInCurrentMap = 40;
    manager->timeCurrentMap = 2;  // so a countdown left running would end within the test
    panels.opened.clear();
    c.leave(*manager);
    EXPECT_EQ(manager->scoreInCurrentMap, 40) << "no time bonus";
    Seconds(3);
    EXPECT_FALSE(panels.Has("failed level"));
  }
}

TEST_F(CountdownTest, AWinWithTimeLeftPaysTheBonusAndTheNextMapStartsAtZero) {
  Seconds(20.05);
  ASSERT_EQ(manager->GetCurrentTime(), 480);
  manager->scoreInCurrentMap = 100;
  manager->PlayerWinningMap();
  // With 480 seconds left the bonus is 480 * 5 = 2400, which takes the score from 100 to 2500.
  EXPECT_EQ(manager->scoreInCurrentMap, 100 + 480 * 5);
  Seconds(3);
  EXPECT_EQ(manager->GetCurrentTime(), 480) << "stopped";
  manager->StopTime();
  EXPECT_EQ(manager->scoreInCurrentMap, 100 + 480 * 5) << "a stopped countdown pays nothing more";
  Load(2);
  EXPECT_EQ(manager->scoreInCurrentMap, 0);
  EXPECT_EQ(manager->GetCurrentTime(), 500);
}

}  // namespace
