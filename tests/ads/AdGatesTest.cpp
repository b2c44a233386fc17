// The placement rules: progress and spacing gates of banners and interstitials, rewarded videos and
// what each placement asks for.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/core/GameSettings.h"
#include "game/core/RxManager.h"
#include "game/services/AdPlacements.h"
#include "game/services/AdsManager.h"
#include "game/services/MaxAds.h"
#include "tests/ads/AdsWorld.h"

namespace {

using testsupport::AdsWorld;

bool Has(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Dereferences the instance unchecked; the tests call it only after StartAds.
AdsManager& Ads() {
  return *AdsManager::Instance();
}

// Progress: with the default gates of 2, map 2 shows neither, map 3 both.
struct ProgressCase {
  // Handed to StartAds. The gate is strict: 3 > 2 passes, 2 > 2 does not.
  int map;
  bool banner;
  bool interstitial;
};

// AdsWorld is already a complete fixture, so the parameter comes from WithParamInterface;
// TestWithParam would add a second ::testing::Test base.
class ProgressGate : public AdsWorld, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(ProgressGate, VictoryPanelShowsBannerAndInterstitialOnlyAboveTheGates) {
  StartAds(GetParam().map);
  // At 100 s a fresh run is far past the spacing, which leaves the progress gate as the only thing
  // that can refuse.
  SetRealTime(100);
  AdPlacements::Opened(AdPlacement::VictoryPanel);
  Frames(1);
  EXPECT_EQ(sdk().IsBannerShowing(MaxAds::BannerAdUnitId()), GetParam().banner);
  EXPECT_EQ(onScreen() != nullptr, GetParam().interstitial);
  // The eligibility event must follow the gate as well: a request refused for progress sends none.
  EXPECT_EQ(Has(NewAttribution(), "af_inters_ad_eligible"), GetParam().interstitial);
}

INSTANTIATE_TEST_SUITE_P(Maps, ProgressGate,
                         ::testing::Values(ProgressCase{2, false, false}, ProgressCase{3, true, true}),
                         [](const auto& test) { return "Map" + std::to_string(test.param.map); });

// Two victories some seconds apart, the first interstitial watched and closed in between.
struct VictoriesCase {
  // Seconds from the first request to the second, not from the closing of the first ad.
  double gap;
  bool secondShown;
};

class TwoVictories : public AdsWorld, public ::testing::WithParamInterface<VictoriesCase> {};

// Plays a full round (open, watch, close, load again) before the second victory, so that only the
// time between the requests differs between the cases.
TEST_P(TwoVictories, TheSecondInterstitialNeedsMoreThanTheSpacing) {
  StartAds(3);
  SetRealTime(100);
  AdPlacements::Opened(AdPlacement::VictoryPanel);
  Frames(1);
  ASSERT_NE(onScreen(), nullptr);
  Seconds(5.1);  // the countdown before the close control
  CloseAd();
  AdPlacements::Closed(AdPlacement::VictoryPanel);
  Seconds(1);  // the next interstitial loads
  // Without a loaded ad the refused case would pass for the wrong reason.
  ASSERT_TRUE(sdk().IsInterstitialReady(MaxAds::InterstitialAdUnitId()));

  // An absolute time: the first request was at 100, so the cases ask again at 110 and at 116.
  SetRealTime(100 + GetParam().gap);
  AdPlacements::Opened(AdPlacement::VictoryPanel);
  Frames(1);
  EXPECT_EQ(onScreen() != nullptr, GetParam().secondShown);
  // Events are read here for the first time, so the first showing is counted too: 1 when the
  // second is refused, 2 when it is shown.
  EXPECT_EQ(NewEvents("Ads_Inter_Success").size(), GetParam().secondShown ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Gaps, TwoVictories,
                         ::testing::Values(VictoriesCase{10, false}, VictoriesCase{16, true}),
                         [](const auto& test) {
                           // Test names may hold only letters, digits and underscores. The cast
                           // gives "10s", where to_string on the double would put a decimal point
                           // in the name.
                           return std::to_string(static_cast<int>(test.param.gap)) + "s";
                         });

// The spacing counts from the last request that passed the gates, even when that request had no ad
// to show. Three requests at 100, 110 and 115.5 s trace this.
TEST_F(AdsWorld, ARequestThatPassedWithNoInterstitialLoadedStillBlocksTheNext) {
  // Set before StartAds, so that loads made during the start find nothing either.
  network().settings().interstitial.fillRate = 0;
  StartAds(3);
  SetRealTime(100);
  Ads().ShowFullBannerWin();
  Frames(1);
  EXPECT_EQ(onScreen(), nullptr);
  EXPECT_EQ(Names(NewEvents()), std::vector<std::string>{"Ads_Inter_Fail"});
  // Eligible although nothing was shown: the event reports the passed gates, not a loaded ad.
  EXPECT_EQ(NewAttribution(), std::vector<std::string>{"af_inters_ad_eligible"});

  network().settings().interstitial.fillRate = 1;
  // The new fill rate alone brings no ad; a load has to be asked for.
  MaxAds::Instance()->LoadInterstitial();
  Seconds(1);
  ASSERT_TRUE(sdk().IsInterstitialReady(MaxAds::InterstitialAdUnitId()));
  SetRealTime(110);
  Ads().ShowFullBannerWin();
  Frames(1);
  EXPECT_EQ(onScreen(), nullptr) << "10 s after the request that found nothing";
  // Holds only because NewAttribution returns what came since its last call; the event of the
  // first request was taken above.
  EXPECT_FALSE(Has(NewAttribution(), "af_inters_ad_eligible"));

  // 15.5 s after the request at 100 and only 5.5 s after the one at 110, so this also shows that a
  // refused request does not restart the spacing.
  SetRealTime(115.5);
  Ads().ShowFullBannerWin();
  Frames(1);
  EXPECT_NE(onScreen(), nullptr);
}

// The spacing is strictly greater: exactly 15.0 s is refused, also 15 s after start in a fresh run.
struct SpacingCase {
  const char* label;
  // Written straight into the manager's stamp, in place of a real earlier request.
  float lastRequest;
  double now;
  bool passes;
};

class Spacing : public AdsWorld, public ::testing::WithParamInterface<SpacingCase> {};

TEST_P(Spacing, NeedsMoreThanTheSpacingSinceTheLastRequestAndTheLastReward) {
  StartAds(3);
  Ads().lastTimeIntertisal = GetParam().lastRequest;
  SetRealTime(GetParam().now);
  // The spacing is passed in directly, so the result does not depend on a setting.
  Ads().ShowFullBannerLimitTime(15);
  EXPECT_EQ(Has(NewAttribution(), "af_inters_ad_eligible"), GetParam().passes);
  // A request that passes moves the stamp to now, a refused one leaves it alone. The stamp is a
  // float, hence the cast; the times used are exact in binary, so comparing for equality works.
  EXPECT_EQ(Ads().lastTimeIntertisal,
            GetParam().passes ? static_cast<float>(GetParam().now) : GetParam().lastRequest);
}

// 47 - 32 is exactly 15 and is refused; 47.0625 - 32 is 15.0625 and passes. The fresh runs do the
// same from a stamp of 0.
INSTANTIATE_TEST_SUITE_P(Cases, Spacing,
                         ::testing::Values(SpacingCase{"Exactly15", 32, 47, false},
                                           SpacingCase{"Just over 15", 32, 47.0625, true},
                                           SpacingCase{"FreshRunAt15", 0, 15, false},
                                           SpacingCase{"FreshRunAt15_5", 0, 15.5, true}),
                         [](const auto& test) {
                           std::string name = test.param.label;
                           // "Just over 15" becomes "Just_over_15", because a space is not allowed
                           // in a test name.
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

// A rewarded video watched to the end grants the reward and blocks interstitials for 15 s; one
// closed early does neither.
struct VideoCase {
  const char* label;
  // Seconds the video plays before it is closed; it also shifts the later interstitial request.
  double watched;
  bool rewarded;
};

class RewardedVideo : public AdsWorld, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(RewardedVideo, RewardsAndBlocksInterstitialsOnlyWhenWatchedToTheEnd) {
  StartAds(3);
  int rewards = 0;
  SetRealTime(200);
  Ads().ShowVideoReward([&] { ++rewards; }, RewardFor::Revive);
  Frames(1);
  ASSERT_NE(onScreen(), nullptr);
  // Makes sure that it is the video on screen, since an interstitial would satisfy the null check
  // too.
  ASSERT_EQ(onScreen()->kind, platform::FullScreenAdKind::Rewarded);
  Seconds(GetParam().watched);
  CloseAd();
  Seconds(1);
  EXPECT_EQ(rewards, GetParam().rewarded ? 1 : 0);
  std::vector<std::string> expected{"Ads_Reward", "Ads_Reward_Success"};
  // Closing early still counts as a successful showing; only the earned step is missing.
  if (GetParam().rewarded) expected.push_back("Ads_Reward_Earn");
  const auto events = NewEvents();
  std::vector<std::string> rewardEvents;
  for (const auto& event : events) {
    // rfind from position 0 tests for the prefix, which leaves out events of other kinds.
    if (event["name"].get<std::string>().rfind("Ads_Reward", 0) != 0) continue;
    rewardEvents.push_back(event["name"]);
    // Comparing the dumped text fixes the order of the parameters as well, and that "Level" is
    // sent as text.
    EXPECT_EQ(event["params"].dump(), R"({"RewardFor":"Revive","Level":"-1"})");
  }
  EXPECT_EQ(rewardEvents, expected);

  // 10 s after the video ended: only an earned reward holds interstitials back.
  SetRealTime(200 + GetParam().watched + 10);
  // Asked at 225.2 s after the full video and at 213 s after the short one. Both are far beyond 15
  // s from a fresh start, so only the reward can refuse the request.
  Ads().ShowFullBannerWin();
  Frames(1);
  EXPECT_EQ(onScreen() != nullptr, !GetParam().rewarded);
}

INSTANTIATE_TEST_SUITE_P(Watching, RewardedVideo,
                         ::testing::Values(VideoCase{"ToTheEnd", 15.2, true},
                                           VideoCase{"ClosedEarly", 3, false}),
                         [](const auto& test) { return std::string(test.param.label); });

// No rewarded video loaded: the notice, and the caller's action never runs. "Level" is -1 in a menu.
struct OfferCase {
  const char* label;
  RewardFor rewardFor;
  bool loaded;
  // The expected "Ads_Reward" steps, in the order they are sent.
  std::vector<std::string> events;
};

class VideoOffer : public AdsWorld, public ::testing::WithParamInterface<OfferCase> {};

// Stops one frame after the request, with no video watched or closed, so it sees just the opening
// steps of an offer.
TEST_P(VideoOffer, SendsItsStepsWithTheReasonAndLevelMinusOneFromAMenu) {
  if (!GetParam().loaded) network().settings().rewarded.fillRate = 0;
  StartAds(3);
  std::vector<std::string> notices;
  auto subscription =
      RxManager::ActionNotice.Subscribe([&](const std::string& text) { notices.push_back(text); });
  bool ran = false;
  Ads().ShowVideoReward([&] { ran = true; }, GetParam().rewardFor);
  Frames(1);
  const auto events = NewEvents();
  std::vector<std::string> names;
  for (const auto& event : events) {
    if (event["name"].get<std::string>().rfind("Ads_Reward", 0) != 0) continue;
    names.push_back(event["name"]);
    EXPECT_EQ(event["params"]["RewardFor"], std::string(RewardForName(GetParam().rewardFor)));
    EXPECT_EQ(event["params"]["Level"], "-1");
  }
  EXPECT_EQ(names, GetParam().events);
  // Eligibility is reported with or without a loaded video; the displayed event needs one.
  std::vector<std::string> attribution{"af_rewarded_ad_eligible"};
  if (GetParam().loaded) attribution.push_back("af_rewarded_ad_displayed");
  EXPECT_EQ(NewAttribution(), attribution);
  EXPECT_EQ(notices, GetParam().loaded ? std::vector<std::string>{}
                                       : std::vector<std::string>{"Video Ads are unvailable at the moment"});
  EXPECT_EQ(onScreen() != nullptr, GetParam().loaded);
  // False in both cases: without a video there is no reward, and with one it has only just
  // appeared.
  EXPECT_FALSE(ran);
}

INSTANTIATE_TEST_SUITE_P(
    Offers, VideoOffer,
    ::testing::Values(
        OfferCase{"Loaded", RewardFor::TrySkinInMainPanel, true, {"Ads_Reward", "Ads_Reward_Success"}},
        OfferCase{"NotLoaded", RewardFor::WatchAdsClaimGrow, false, {"Ads_Reward", "Ads_Reward_Fail"}}),
    [](const auto& test) { return std::string(test.param.label); });

// The buttons that ask for an interstitial after switching panels: a spacing of 0 or less means never.
struct ButtonCase {
  const char* label;
  // A pointer to the shared setting, through which the test can change it before the press.
  const IntSetting* setting;
  std::function<void()> press;
  // 0 stands for "keep the default", not for writing a 0.
  int value;
  bool asks;
};

class InterstitialButton : public AdsWorld, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(InterstitialButton, AsksOnlyWhenItsSpacingIsAboveZero) {
  StartAds(3);
  // Skipping 0 lets the default cases check the value the setting has by itself, which must not
  // ask either.
  if (GetParam().value != 0) GetParam().setting->Set(GetParam().value);
  // 100 s is well past a spacing of 20, so the outcome depends on the setting alone.
  SetRealTime(100);
  GetParam().press();
  // Looks at the eligibility event and not at the screen, so no frame has to run first.
  EXPECT_EQ(Has(NewAttribution(), "af_inters_ad_eligible"), GetParam().asks);
}

// The -5 case matters because a plain comparison would let it through: 100 s is more than -5. It
// is refused only if the sign is checked separately.
INSTANTIATE_TEST_SUITE_P(Buttons, InterstitialButton,
                         ::testing::Values(ButtonCase{"RestartDefault", &GameSettings::SHOW_INTER_RESTART,
                                                      &AdPlacements::ReplayFromFailedLevel, 0, false},
                                           ButtonCase{"Restart20", &GameSettings::SHOW_INTER_RESTART,
                                                      &AdPlacements::ReplayFromFailedLevel, 20, true},
                                           ButtonCase{"RestartNegative", &GameSettings::SHOW_INTER_RESTART,
                                                      &AdPlacements::ReplayFromFailedLevel, -5, false},
                                           ButtonCase{"PauseDefault", &GameSettings::SHOW_INTER_PAUSE_TO_MAIN,
                                                      &AdPlacements::PauseToMainMenu, 0, false},
                                           ButtonCase{"Pause20", &GameSettings::SHOW_INTER_PAUSE_TO_MAIN,
                                                      &AdPlacements::PauseToMainMenu, 20, true},
                                           ButtonCase{"WinToLevelDefault",
                                                      &GameSettings::SHOW_INTER_WIN_TO_LEVEL,
                                                      &AdPlacements::VictoryToLevelSelect, 0, false},
                                           ButtonCase{"WinToLevel20", &GameSettings::SHOW_INTER_WIN_TO_LEVEL,
                                                      &AdPlacements::VictoryToLevelSelect, 20, true}),
                         [](const auto& test) { return std::string(test.param.label); });

}  // namespace
