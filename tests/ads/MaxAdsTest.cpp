// The mediation adapter: load retries on game time, the game's clock and sound around full-screen
// ads, display failures, and one reward per video.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/time/Clock.h"
#include "game/services/AdsManager.h"
#include "game/services/MaxAds.h"
#include "tests/ads/AdsWorld.h"

namespace {

using testsupport::AdsWorld;

TEST(MaxAdsRetryDelay, GrowsWithTheFailureCountAndStaysAtTheLast) {
  // The delay doubles from 2 s up to 64 s at attempt 5; attempts 6 and 7 lie past that point and
  // check that a larger count keeps giving 64. Interstitials and videos have separate delay
  // tables, and both must follow this sequence.
  const int expected[] = {2, 4, 8, 16, 32, 64, 64, 64};  // after 0, 1, 2, ... failures
  for (int attempt = 0; attempt < 8; ++attempt) {
    EXPECT_EQ(MaxAds::RetryDelay(MaxAds::timeDelayLoadInter, attempt), static_cast<float>(expected[attempt]))
        << attempt;
    EXPECT_EQ(MaxAds::RetryDelay(MaxAds::timeDelayVideo, attempt), static_cast<float>(expected[attempt]))
        << attempt;
  }
}

// Loads that never fill: the failures come 4, 8, 16, 32, 64, 64 s of game time apart, and the wait
// stands still while the time scale is 0.
struct RetryCase {
  const char* label;
  bool rewarded;
  const char* event;
};

class LoadRetries : public AdsWorld, public ::testing::WithParamInterface<RetryCase> {
 public:
  /// Load failures so far, by their log lines (cheap enough to ask every frame).
  int Failures() {
    // The two formats start their log lines with different words, so each run counts failures of
    // its own format only, whatever the other format does meanwhile.
    const std::string text =
        std::string(GetParam().rewarded ? "Rewarded ad" : "Interstitial") + " failed to load";
    int count = 0;
    for (const auto& line : log->Lines()) count += line.text.find(text) != std::string::npos ? 1 : 0;
    return count;
  }
};

TEST_P(LoadRetries, WaitLongerAfterEachFailureInGameTime) {
  // The network is told to refuse this format before the first use of MaxAds::Instance, so the
  // very first load already fails. With no load latency, the time between two failures is the
  // retry delay alone, give or take a frame or two.
  platform::AdNetworkSettings& settings = network().settings();
  (GetParam().rewarded ? settings.rewarded : settings.interstitial).fillRate = 0;
  (GetParam().rewarded ? settings.rewarded : settings.interstitial).loadLatency = 0;
  GameManager::Instance()->SetMap(3);
  MaxAds::Instance();
  while (Failures() == 0) Frames(1);

  // The first retry is due after 4 s of game time. Holding the scale at 0 for 300 s shows that the
  // wait does not run on real time.
  engine::Time::SetTimeScale(0);  // a panel pauses the game
  Seconds(300);
  EXPECT_EQ(Failures(), 1) << "the retry waits while the time scale is 0";
  engine::Time::SetTimeScale(1);

  std::vector<double> gaps;
  // Game time stood still during the pause, so this still reads the moment of the first failure,
  // and the first gap comes out as the full 4 s.
  double last = engine::Time::time();
  // Steps one frame at a time so that each new failure is stamped in the frame it shows up. Going
  // from 1 failure to 7 yields six gaps.
  for (int failures = 1; failures < 7;) {
    Frames(1);
    if (Failures() == failures) continue;
    ++failures;
    gaps.push_back(engine::Time::time() - last);
    last = engine::Time::time();
  }
  // The first gap is 4 and not 2: the count is already 1 when the delay is chosen, and RetryDelay
  // gives 4 for attempt 1. Attempts 1 to 6 then give 4, 8, 16, 32, 64, 64.
  const double expected[] = {4, 8, 16, 32, 64, 64};
  ASSERT_EQ(gaps.size(), 6u);
  for (std::size_t i = 0; i < gaps.size(); ++i) {
    // The retry's load answers at the network's next step: within two frames of the delay.
    EXPECT_NEAR(gaps[i], expected[i], 2.5 / 60) << "gap " << i;
  }
  // Every failure is reported, the first one included, so there is one report more than there are
  // gaps, and the counts run from 1 to 7.
  const auto reports = NewEvents(GetParam().event);
  ASSERT_EQ(reports.size(), 7u);
  for (std::size_t i = 0; i < reports.size(); ++i) EXPECT_EQ(reports[i]["params"]["count"], i + 1);
  const int counted = GetParam().rewarded ? MaxAds::Instance()->rewardedRetryAttempt
                                          : MaxAds::Instance()->interstitialRetryAttempt;
  EXPECT_EQ(counted, 7);
}

INSTANTIATE_TEST_SUITE_P(Formats, LoadRetries,
                         ::testing::Values(RetryCase{"Interstitial", false, "Load_Inter"},
                                           RetryCase{"Rewarded", true, "Load_Video"}),
                         [](const auto& test) { return std::string(test.param.label); });

TEST_F(AdsWorld, ALoadAfterFailuresResetsTheCountAndReportsTheRunningCount) {
  network().settings().interstitial.fillRate = 0;
  StartAds(3);
  Seconds(5);  // the first retry, 4 s later, fails too
  // The first failure falls within StartAds and its report is not among the new events, so the one
  // report left is the retry's, with count 2.
  const auto failures = NewEvents("Load_Inter");
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0]["params"].dump(), R"({"count":2})");
  network().settings().interstitial.fillRate = 1;
  // The second failure came about 4 s after the start and its retry is due 8 s later, at about 12
  // s. With the 5 s already passed, 9 more reach 14 s, enough for that retry to fill.
  Seconds(9);
  EXPECT_TRUE(sdk().IsInterstitialReady(MaxAds::InterstitialAdUnitId()));
  EXPECT_EQ(MaxAds::Instance()->interstitialRetryAttempt, 0);
}

// A rewarded video stops the game's clock and sound, and hands back time scale 1 whatever it was.
struct TimeScaleCase {
  const char* label;
  float before;
};

class VideoTimeScale : public AdsWorld, public ::testing::WithParamInterface<TimeScaleCase> {};

TEST_P(VideoTimeScale, IsZeroDuringTheVideoAndOneAfterIt) {
  StartAds(3);
  engine::AudioSystem& audio = engine::AudioSystem::Get();
  engine::Time::SetTimeScale(GetParam().before);
  bool rewarded = false;
  AdsManager::Instance()->ShowVideoReward([&] { rewarded = true; }, RewardFor::WatchAdsClaimHearth);
  Frames(1);
  ASSERT_NE(onScreen(), nullptr);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_TRUE(audio.paused());
  EXPECT_EQ(audio.masterVolume(), 0.0f);
  // The time scale is 0 here, yet the video still reaches its reward, so the ad plays on time that
  // the scale does not touch. The reward comes before CloseAd, and the clock and the pause are
  // already undone by then; the volume is checked only after the close.
  Seconds(15.2);
  EXPECT_TRUE(rewarded);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "given back with the reward";
  EXPECT_FALSE(audio.paused());
  CloseAd();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(audio.masterVolume(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Before, VideoTimeScale,
                         ::testing::Values(TimeScaleCase{"PausedShop", 0}, TimeScaleCase{"Playing", 1},
                                           TimeScaleCase{"SlowMotion", 0.5f}),
                         [](const auto& test) { return std::string(test.param.label); });

TEST_F(AdsWorld, AnInterstitialSilencesTheGameWhileItIsOnScreen) {
  StartAds(3);
  engine::AudioSystem& audio = engine::AudioSystem::Get();
  MaxAds::Instance()->ShowInterstitial();
  Frames(1);
  ASSERT_NE(onScreen(), nullptr);
  EXPECT_EQ(audio.masterVolume(), 0.0f);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "an interstitial leaves the clock alone";
  Seconds(5.1);
  CloseAd();
  EXPECT_EQ(audio.masterVolume(), 1.0f);
  Seconds(1);
  EXPECT_TRUE(sdk().IsInterstitialReady(MaxAds::InterstitialAdUnitId())) << "loaded again after it closed";
}

TEST_F(AdsWorld, AFailedDisplayLoadsAgainAtOnce) {
  // Only the display fails; loads still fill, so StartAds leaves an interstitial ready to show.
  network().settings().interstitial.displayFailRate = 1;
  StartAds(3);
  MaxAds::Instance()->ShowInterstitial();
  Frames(1);
  EXPECT_EQ(onScreen(), nullptr);
  EXPECT_TRUE(log->Contains("Interstitial failed to display with error code: InternalError"));
  // The wait is just 0.1 s longer than one load takes. Even the shortest retry delay, 2 s, would
  // not fit in it, so the new load must have started without one.
  Seconds(AdsWorld::kLatency + 0.1);
  EXPECT_TRUE(sdk().IsInterstitialReady(MaxAds::InterstitialAdUnitId()));
}

TEST_F(AdsWorld, AVideoClosedEarlyNeverRunsTheRewardOfAnEarlierOrLaterOffer) {
  StartAds(3);
  int first = 0;
  int second = 0;
  AdsManager::Instance()->ShowVideoReward([&] { ++first; }, RewardFor::Spin);
  Frames(1);
  Seconds(15.2);
  CloseAd();
  Seconds(1);
  AdsManager::Instance()->ShowVideoReward([&] { ++second; }, RewardFor::Spin);
  Frames(1);
  // The first video ran 15.2 s and earned its reward; this one is closed after 2 s, before any
  // reward.
  Seconds(2);
  CloseAd();
  // Leaves time for a late reward to arrive. Neither callback may run now: first stays at 1
  // because the second video must not call the earlier offer's callback again.
  Seconds(20);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}

}  // namespace
