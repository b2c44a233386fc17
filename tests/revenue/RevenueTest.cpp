// Ad revenue reporting: the detailed event of every impression, the aggregated event per format by
// threshold or by day, and the standard impression event of the adapter.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/core/SavedProgress.h"
#include "game/services/AdSettings.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsRevenueAds.h"
#include "game/services/MaxAds.h"
#include "game/services/RevenueThresholds.h"
#include "tests/ads/AdsWorld.h"

namespace {

using testsupport::AdsWorld;

// Only revenue and format vary, the rest is fixed so that tests can compare whole events. The
// format text for rewarded ads is "video_reward", which differs from the enumerator's name.
ImpressionData Impression(double revenue, AdFormat format = AdFormat::interstitial) {
  ImpressionData data;
  data.CountryCode = "US";
  data.NetworkName = "Quimo Test Network";
  data.AdUnitIdentifier = "unit-1";
  data.Placement = "victory";
  data.Revenue = revenue;
  data.AdFormat = format == AdFormat::interstitial ? "interstitial" : "video_reward";
  return data;
}

class Revenue : public AdsWorld {
 public:
  /// Values of the aggregated events since the last call.
  std::vector<double> Thresholds() {
    std::vector<double> values;
    // NewEvents hands out each event once, so a call to this method also uses up what it returns.
    for (const auto& event : NewEvents("ad_impression_threshold")) values.push_back(event["params"]["value"]);
    return values;
  }
};

TEST_F(Revenue, ThreeImpressionsInADaySendTheSumOnceItReachesOneDollar) {
  const double revenues[] = {0.3, 0.4, 0.35};
  std::vector<std::size_t> sent;
  for (double revenue : revenues) {
    AnalyticsRevenueAds::SendEvent(Impression(revenue), AdFormat::interstitial);
    // The running sum goes 0.3, 0.7, 1.05. Asking after every impression shows that the third one
    // triggers the event, not merely that one was sent in the end.
    sent.push_back(Thresholds().size());
  }
  EXPECT_EQ(sent, (std::vector<std::size_t>{0, 0, 1}));
  EXPECT_EQ(AnalyticsRevenueAds::GetRevenueCache(AdFormat::interstitial), 0.0f);
  // The sum is stored as a float, but the next revenue is added to it as a double. The expected
  // value repeats that rounding, which is why it holds to 1e-9 while the plain 1.05 needs a
  // tolerance of 1e-6.
  const float single = static_cast<float>(static_cast<float>(0.3) + 0.4);  // the stored sum after two
  AnalyticsRevenueAds::SendEvent(Impression(0.3), AdFormat::interstitial);
  EXPECT_TRUE(Thresholds().empty()) << "counting starts again from 0";

  // The 0.3 sent before this launch must still be in the sum: 0.4 brings it to 0.7 and 0.35 to
  // 1.05. Without it the two would only make 0.75 and nothing would be sent.
  Launch();
  AnalyticsRevenueAds::SendEvent(Impression(0.4), AdFormat::interstitial);
  AnalyticsRevenueAds::SendEvent(Impression(0.35), AdFormat::interstitial);
  const std::vector<double> values = Thresholds();
  ASSERT_EQ(values.size(), 1u) << "the sum is kept across launches";
  EXPECT_NEAR(values[0], static_cast<double>(single) + 0.35, 1e-9);
  EXPECT_NEAR(values[0], 1.05, 1e-6);
}

TEST_F(Revenue, EveryImpressionAlsoSendsItsDetailedEventWithTheParametersInOrder) {
  // 0.25 is far below the one dollar limit, so the detailed event does not depend on the
  // aggregated one.
  AnalyticsRevenueAds::SendEvent(Impression(0.25, AdFormat::video_rewarded), AdFormat::video_rewarded);
  const auto events = NewEvents("ad_impression_mediation");
  ASSERT_EQ(events.size(), 1u);
  // Comparing the dumped text rather than single values also pins the order of the keys.
  EXPECT_EQ(
      events[0]["params"].dump(),
      R"({"ad_platform":"quimomediation","ad_source":"Quimo Test Network","ad_unit_name":"unit-1",)"
      R"("currency":"USD","value":0.25,"placement":"victory","country_code":"US","ad_format":"video_reward"})");
}

// By day: the limit counts from the midnight that began the day of the last aggregated event.
struct DayCase {
  const char* label;
  const char* last;  // the stored time of the last aggregated event
  const char* now;   // local time of the impression, as it is stored when sent
  // Number of days that must have passed since that midnight. With 0 the condition already holds
  // at once.
  int maxDays;
  bool sends;
};

class RevenueDay : public Revenue, public ::testing::WithParamInterface<DayCase> {};

TEST_P(RevenueDay, SendsOnceTheDayLimitHasPassedWhateverTheSum) {
  RevenueThresholds::SetMAX_DAY_SEND_REVENUE(GetParam().maxDays);
  AnalyticsRevenueAds::SetTimeLogin(AdFormat::interstitial, GetParam().last);
  // The stored 0.2 and the new 0.01 stay far below one dollar, so only the day rule can cause an
  // event here.
  AnalyticsRevenueAds::SetRevenueCache(AdFormat::interstitial, 0.2f);
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
  // The same text sets the clock and later serves as the expected stored time, so it must have all
  // six fields.
  ASSERT_EQ(std::sscanf(GetParam().now, "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &sec), 6);
  SetDate(LocalDate(y, mo, d, h, mi, sec));
  AnalyticsRevenueAds::SendEvent(Impression(0.01), AdFormat::interstitial);
  const std::vector<double> values = Thresholds();
  ASSERT_EQ(values.size(), GetParam().sends ? 1u : 0u);
  if (GetParam().sends) {
    EXPECT_NEAR(values[0], 0.2f + 0.01, 1e-9);
    // Sending has two effects on the saved state: the time of the event replaces the old one and
    // the sum returns to 0.
    EXPECT_EQ(AnalyticsRevenueAds::GetTimeLogin(AdFormat::interstitial), GetParam().now);
    EXPECT_EQ(AnalyticsRevenueAds::GetRevenueCache(AdFormat::interstitial), 0.0f);
  } else {
    // When nothing is sent, the new revenue is kept in the sum and the stored time must not move.
    // Otherwise each impression would push the limit further away.
    EXPECT_FLOAT_EQ(AnalyticsRevenueAds::GetRevenueCache(AdFormat::interstitial), 0.21f);
    EXPECT_EQ(AnalyticsRevenueAds::GetTimeLogin(AdFormat::interstitial), GetParam().last);
  }
}

// The first case is only 90 minutes long, but counted from 2025-12-17 00:00 it is 24.5 hours, so
// one day has passed. The second ends one second short of a day. The fourth reaches two days
// exactly, which is enough. The last three hold text that is not a valid time in the expected
// form, and they send. In "TrailingText" the readable part equals the current time, so a lenient
// parser would hold the event back.
INSTANTIATE_TEST_SUITE_P(
    Days, RevenueDay,
    ::testing::Values(DayCase{"NextDayAfterMidnight", "2025-12-17 23:00:00", "2025-12-18 00:30:00", 1, true},
                      DayCase{"SameDayLater", "2025-12-17 00:10:00", "2025-12-17 23:59:59", 1, false},
                      DayCase{"NextDayWithTwoDays", "2025-12-17 23:00:00", "2025-12-18 00:30:00", 2, false},
                      DayCase{"TwoDaysWithTwoDays", "2025-12-17 23:00:00", "2025-12-19 00:00:00", 2, true},
                      DayCase{"ZeroDaysSameMinute", "2025-12-17 10:00:00", "2025-12-17 10:00:00", 0, true},
                      DayCase{"BrokenText", "17/12/2025 11:00 PM", "2025-12-17 10:00:00", 1, true},
                      DayCase{"NoSuchDay", "2025-02-30 10:00:00", "2025-12-17 10:00:00", 1, true},
                      DayCase{"TrailingText", "2025-12-17 10:00:00 UTC", "2025-12-17 10:00:00", 1, true}),
    [](const auto& test) { return std::string(test.param.label); });

TEST_F(Revenue, WithADayLimitOfZeroEveryImpressionSendsTheAggregatedEvent) {
  RevenueThresholds::SetMAX_DAY_SEND_REVENUE(0);
  const double revenues[] = {0.01, 0.02, 0.03};
  for (double revenue : revenues) AnalyticsRevenueAds::SendEvent(Impression(revenue), AdFormat::interstitial);
  const std::vector<double> values = Thresholds();
  ASSERT_EQ(values.size(), 3u);
  // The sum is cleared after each event, so the values are 0.01, 0.02 and 0.03 and not the running
  // totals 0.01, 0.03 and 0.06.
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(values[i], revenues[i], 1e-9);
}

TEST_F(Revenue, FormatsAreSummedAndTimedApart) {
  AnalyticsRevenueAds::SendEvent(Impression(0.6), AdFormat::interstitial);
  // A shared sum would be 1.2 by now and would have sent an event.
  AnalyticsRevenueAds::SendEvent(Impression(0.6, AdFormat::video_rewarded), AdFormat::video_rewarded);
  EXPECT_TRUE(Thresholds().empty());
  AnalyticsRevenueAds::SendEvent(Impression(0.5), AdFormat::interstitial);
  const std::vector<double> values = Thresholds();
  ASSERT_EQ(values.size(), 1u);
  // Interstitial alone reaches 0.6 + 0.5 = 1.1, and the 0.6 of the rewarded format stays
  // untouched.
  EXPECT_NEAR(values[0], 0.6f + 0.5, 1e-9);
  EXPECT_FLOAT_EQ(AnalyticsRevenueAds::GetRevenueCache(AdFormat::video_rewarded), 0.6f);
  // The keys end in the enumerator's name, so each format has its own. A time is saved only when
  // an aggregated event goes out, so the rewarded format has a sum but no time yet.
  EXPECT_TRUE(SavedProgress::Has("time_login_check_revinterstitial"));
  EXPECT_FALSE(SavedProgress::Has("time_login_check_revvideo_rewarded"));
  EXPECT_TRUE(SavedProgress::Has("revenueAdvideo_rewarded"));
}

TEST_F(Revenue, AStoredTimeOfAnotherTypeReadsAsEmptyAndOnlyTheSumCounts) {
  // Puts an integer under the key that is read as text, as damaged saved data might.
  engine::Store::Current().SetInt("time_login_check_revinterstitial", 5);
  EXPECT_EQ(AnalyticsRevenueAds::GetTimeLogin(AdFormat::interstitial), "");
  AnalyticsRevenueAds::SendEvent(Impression(0.5), AdFormat::interstitial);
  EXPECT_TRUE(Thresholds().empty());
  // 0.5 + 0.5 is exactly 1.0 in binary floating point, so this also shows that reaching the limit
  // is enough and it need not be exceeded.
  AnalyticsRevenueAds::SendEvent(Impression(0.5), AdFormat::interstitial);
  EXPECT_EQ(Thresholds().size(), 1u);
}

// Through the adapter: each format's paid impression and the events it makes, per platform.
struct PaidCase {
  const char* label;
  bool android;
  bool banner;
  // Expected event names in the order they are sent.
  std::vector<std::string> events;
};

class PaidImpression : public Revenue, public ::testing::WithParamInterface<PaidCase> {};

TEST_P(PaidImpression, SendsTheEventsOfItsFormatAndPlatform) {
  AdSettings::Current().android = GetParam().android;
  StartAds(3);
  if (GetParam().banner) {
    AdsManager::Instance()->ShowBannerBottom();
  } else {
    MaxAds::Instance()->ShowInterstitial();
  }
  Frames(2);
  std::vector<std::string> names;
  for (const auto& event : NewEvents()) {
    // rfind with position 0 tests only the start of the name. This keeps the whole family of
    // impression events and drops whatever else the adapter logs.
    if (event["name"].get<std::string>().rfind("ad_impression", 0) == 0) names.push_back(event["name"]);
  }
  EXPECT_EQ(names, GetParam().events);
}

// The standard event depends on the platform and the detailed one on the format: banners never
// make a detailed event, and outside Android no standard one is sent. Where both are due, the
// standard event comes first.
INSTANTIATE_TEST_SUITE_P(
    Formats, PaidImpression,
    ::testing::Values(PaidCase{"BannerOnAndroid", true, true, {"ad_impression"}},
                      PaidCase{"BannerElsewhere", false, true, {}},
                      PaidCase{
                          "InterstitialOnAndroid", true, false, {"ad_impression", "ad_impression_mediation"}},
                      PaidCase{"InterstitialElsewhere", false, false, {"ad_impression_mediation"}}),
    [](const auto& test) { return std::string(test.param.label); });

TEST_F(Revenue, TheStandardImpressionNamesTheMediationAndTheNetworksFormat) {
  AdSettings::Current().android = true;
  StartAds(3);
  AdsManager::Instance()->ShowVideoReward({}, RewardFor::Spin);
  Frames(2);
  const auto events = NewEvents("ad_impression");
  ASSERT_EQ(events.size(), 1u);
  // The standard event has its own spelling of the platform and the format, its own key order, and
  // neither placement nor country. The two kinds of event cannot share one expected text.
  EXPECT_EQ(events[0]["params"].dump(), R"({"ad_platform":"QuimoMediation","ad_source":"Quimo Test Network",)"
                                        R"("ad_unit_name":")" +
                                            AdSettings::Current().AndroidRewardedAdUnitId +
                                            R"(","ad_format":"REWARDED","value":0.05,"currency":"USD"})");
  // The same impression went into the rewarded sum as well, where 0.05 waits below the limit.
  EXPECT_EQ(AnalyticsRevenueAds::GetRevenueCache(AdFormat::video_rewarded), 0.05f);
}

}  // namespace
