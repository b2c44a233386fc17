// The test ad network itself: settings, load latency and fill, failure codes, showing, banners and
// the application pause around what covers the game.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/AppOpenSdk.h"
#include "tests/support/WorldTest.h"

namespace {

using platform::AdErrorCode;

// This 86-character key passes the SDK's check: the fixture's Initialize asserts that the SDK
// starts with it, while the first test shows "short" being refused.
constexpr const char* kKey =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ-_0123456789abcdefghijkl";
constexpr const char* kUnit = "unit-a";

// One settings file and whether it should be accepted. The label becomes the test's name, so it
// must be unique in the list and hold only letters, digits and underscores.
struct SettingsCase {
  const char* label;
  // Must be well-formed JSON even in the rejected cases: parse throws on a syntax error before
  // FromJson can judge the content.
  const char* json;
  bool valid;
};

class NetworkSettings : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(NetworkSettings, AreCheckedBeforeAnyIsTaken) {
  std::string error;
  const auto settings = platform::AdNetworkSettings::FromJson(nlohmann::json::parse(GetParam().json), error);
  // The result and the message must agree: accepted settings leave the error empty, and refused
  // ones return no value and say why.
  EXPECT_EQ(settings.has_value(), GetParam().valid) << error;
  EXPECT_EQ(error.empty(), GetParam().valid);
}

// The empty object shows that every key is optional. "Tuned" is one object split over two adjacent
// literals, which the compiler joins. Each later case breaks a single rule, such as a fill rate of
// 1.5 or a key that differs from a real one only in case.
INSTANTIATE_TEST_SUITE_P(
    Files, NetworkSettings,
    ::testing::Values(SettingsCase{"Empty", "{}", true},
                      SettingsCase{
                          "Tuned",
                          R"({"interstitial":{"fillRate":0.5,"failureCodes":["NoFill","NetworkTimeout"]},)"
                          R"("rewardedLength":30,"autoClose":true,"seed":7,"networkNames":["A","B"]})",
                          true},
                      SettingsCase{"FillAboveOne", R"({"rewarded":{"fillRate":1.5}})", false},
                      SettingsCase{"NegativeLatency", R"({"banner":{"loadLatency":-1}})", false},
                      SettingsCase{"UnknownCode", R"({"appOpen":{"failureCodes":["Oops"]}})", false},
                      SettingsCase{"UnknownKey", R"({"fillrate":1})", false},
                      SettingsCase{"UnknownFormatKey", R"({"interstitial":{"fill":1}})", false},
                      SettingsCase{"TextForNumber", R"({"initLatency":"1"})", false},
                      SettingsCase{"NegativeSeed", R"({"seed":-3})", false},
                      SettingsCase{"NoNetworks", R"({"networkNames":[]})", false},
                      SettingsCase{"LongCountry", R"({"countryCode":"USA"})", false}),
    [](const auto& test) { return std::string(test.param.label); });

/// A network with every event recorded as text.
class Network : public testsupport::WorldTest {
 public:
  // Initialisation takes no time and each format loads in 1 s, so the tests wait 1.1 s for an ad.
  // The handlers append to one list, which makes the order of events checkable. No rewarded events
  // are recorded, so a rewarded ad leaves no trace in it.
  void SetUp() override {
    WorldTest::SetUp();
    platform::AdNetworkSettings settings;
    settings.initLatency = 0;
    settings.interstitial.loadLatency = 1;
    settings.rewarded.loadLatency = 1;
    settings.banner.loadLatency = 1;
    settings.appOpen.loadLatency = 1;
    network().Configure(settings);
    auto& events = sdk().interstitialEvents;
    events.onLoaded = [this](const std::string&, const platform::AdInfo& info) {
      seen.push_back("loaded " + info.networkName);
    };
    events.onLoadFailed = [this](const std::string&, const platform::AdError& error) {
      seen.push_back("load failed " + std::string(platform::AdErrorCodeName(error.code)));
    };
    events.onDisplayFailed = [this](const std::string&, const platform::AdError& error,
                                    const platform::AdInfo&) {
      seen.push_back("display failed " + std::string(platform::AdErrorCodeName(error.code)));
    };
    events.onDisplayed = [this](const std::string&, const platform::AdInfo&) { seen.push_back("displayed"); };
    events.onRevenuePaid = [this](const std::string&, const platform::AdInfo& info) {
      // to_string writes six decimals and the first four characters are kept, so the amount is cut
      // and not rounded: 0.019 would read "0.01".
      seen.push_back("paid " + std::to_string(info.revenue).substr(0, 4));
    };
    events.onHidden = [this](const std::string&, const platform::AdInfo&) { seen.push_back("hidden"); };
    sdk().bannerEvents.onRevenuePaid = [this](const std::string&, const platform::AdInfo&) {
      seen.push_back("banner paid");
    };
    sdk().bannerEvents.onExpanded = [this](const std::string&, const platform::AdInfo&) {
      seen.push_back("expanded");
    };
    sdk().bannerEvents.onCollapsed = [this](const std::string&, const platform::AdInfo&) {
      seen.push_back("collapsed");
    };
  }
  platform::AdNetwork& network() { return platform::AdNetwork::Current(); }
  platform::MediationSdk& sdk() { return network().Mediation(); }
  // The key has to be set before Initialize, and the frame lets the start-up finish. A failed
  // ASSERT here leaves only this helper, so the calling test would still run on.
  void Initialize() {
    sdk().SetSdkKey(kKey);
    sdk().Initialize({});
    Frames(1);
    ASSERT_TRUE(sdk().IsInitialized());
  }
  // Returns the recorded events and empties the list, so each check sees only what happened since
  // the last one. A bare call discards events a test doesn't care about.
  std::vector<std::string> Seen() { return std::exchange(seen, {}); }

  std::vector<std::string> seen;
};

TEST_F(Network, RefusesToStartWithoutAValidKey) {
  // Has to exist before Initialize is called, since the refusal is checked through the log.
  engine::LogCapture log;
  sdk().SetSdkKey("short");
  bool done = false;
  sdk().Initialize([&](const platform::MediationSdk::Configuration&) { done = true; });
  // With an initLatency of 0 a good key needs one frame, so five seconds without the callback
  // means refusal and not a slow start.
  Seconds(5);
  EXPECT_FALSE(done);
  EXPECT_FALSE(sdk().IsInitialized());
  EXPECT_TRUE(log.Contains("SDK key is missing or malformed", engine::LogLevel::Error));
  // A load on an SDK that has not started still gets an answer: a failure event, not silence.
  sdk().LoadInterstitial(kUnit);
  Frames(1);
  EXPECT_EQ(Seen(), std::vector<std::string>{"load failed NotInitialized"});
}

TEST_F(Network, AnswersALoadAfterItsLatencyAndNotBefore) {
  Initialize();
  sdk().LoadInterstitial(kUnit);
  sdk().LoadInterstitial(kUnit);  // a second load while loading changes nothing
  // 0.9 s is short of the 1 s latency, and the 0.2 s below brings the total to 1.1 s. The single
  // "loaded" line at the end also proves that the second request was not answered separately.
  Seconds(0.9);
  EXPECT_FALSE(sdk().IsInterstitialReady(kUnit));
  EXPECT_TRUE(Seen().empty());
  Seconds(0.2);
  EXPECT_TRUE(sdk().IsInterstitialReady(kUnit));
  EXPECT_EQ(Seen(), std::vector<std::string>{"loaded Quimo Test Network"});
}

// A fill rate of 0 makes every load fail. The two codes are used in list order and then start
// over, so the third load reports NetworkError again.
TEST_F(Network, FailsUnfilledLoadsWithTheSettingsCodesInTurn) {
  network().settings().interstitial.fillRate = 0;
  network().settings().interstitial.failureCodes = {AdErrorCode::NetworkError, AdErrorCode::NoFill};
  Initialize();
  std::vector<std::string> seenAll;
  for (int i = 0; i < 3; ++i) {
    sdk().LoadInterstitial(kUnit);
    Seconds(1.1);
    for (const auto& line : Seen()) seenAll.push_back(line);
  }
  EXPECT_EQ(seenAll, (std::vector<std::string>{"load failed NetworkError", "load failed NoFill",
                                               "load failed NetworkError"}));
}

TEST_F(Network, AFillRateBetweenFillsThatShareOfLoadsReproducibly) {
  network().settings().interstitial.fillRate = 0.5f;
  network().settings().interstitial.loadLatency = 0;
  Initialize();
  // Counts the filled loads out of 400. With no load latency one frame answers each request. A
  // filled ad is shown and closed before the next round, because one left ready would be counted
  // again without a new draw.
  const auto run = [&] {
    network().Configure(network().settings());  // the random source restarts from the seed
    int filled = 0;
    for (int i = 0; i < 400; ++i) {
      sdk().LoadInterstitial(kUnit);
      Frames(1);
      if (sdk().IsInterstitialReady(kUnit)) {
        ++filled;
        sdk().ShowInterstitial(kUnit);  // used up, so the next load asks again
        Frames(1);
        network().Stage().CloseFullScreenAd();
        Frames(1);
      }
    }
    Seen();
    return filled;
  };
  // Set before the first run so that the close in the loop is accepted at once. Otherwise the ad
  // would stay up and the next show would fail with AdAlreadyShowing.
  network().settings().interstitialCloseAfter = 0;
  const int first = run();
  // Half of 400 is 200, with a standard deviation of 10, so the bounds lie five deviations away on
  // either side. The second run must give exactly the same count, as it starts from the same seed.
  EXPECT_GT(first, 150);
  EXPECT_LT(first, 250);
  EXPECT_EQ(run(), first);
}

TEST_F(Network, ShowingReportsDisplayAndRevenueThenHiddenWhenClosed) {
  Initialize();
  network().settings().interstitialCloseAfter = 5;
  sdk().LoadInterstitial(kUnit);
  Seconds(1.1);
  Seen();
  sdk().ShowInterstitial(kUnit, "victory");
  // Checked before any frame runs: the ad stops being ready in the show call itself, while its
  // events arrive with the next frame.
  EXPECT_FALSE(sdk().IsInterstitialReady(kUnit)) << "a shown ad is used up";
  Frames(1);
  EXPECT_EQ(Seen(), (std::vector<std::string>{"displayed", "paid 0.01"}));
  ASSERT_NE(network().Stage().fullScreenAd(), nullptr);
  Seconds(4);
  network().Stage().CloseFullScreenAd();  // still counting down: refused
  Frames(1);
  EXPECT_NE(network().Stage().fullScreenAd(), nullptr);
  // About 4 s had passed at the refused close; this brings the total above the 5 s wait. The
  // refused attempt adds no event, so "hidden" is the only one recorded.
  Seconds(1.1);
  network().Stage().CloseFullScreenAd();
  Frames(1);
  EXPECT_EQ(network().Stage().fullScreenAd(), nullptr);
  EXPECT_EQ(Seen(), std::vector<std::string>{"hidden"});
}

TEST_F(Network, ShowingWhatIsNotThereOrOverAnotherAdFailsToDisplay) {
  Initialize();
  sdk().ShowInterstitial(kUnit);
  Frames(1);
  EXPECT_EQ(Seen(), std::vector<std::string>{"display failed AdNotReady"});
  sdk().LoadInterstitial(kUnit);
  sdk().LoadRewardedAd(kUnit);
  Seconds(1.1);
  Seen();
  // The rewarded ad takes the screen first, so the interstitial is the one refused. A refused show
  // does not use the ad up, unlike a successful one.
  sdk().ShowRewardedAd(kUnit);
  sdk().ShowInterstitial(kUnit);
  Frames(1);
  EXPECT_EQ(Seen(), std::vector<std::string>{"display failed AdAlreadyShowing"});
  EXPECT_TRUE(sdk().IsInterstitialReady(kUnit)) << "kept for later";
}

/// Records the application pause events the ads cause.
class PauseProbe : public engine::Component {
 public:
  // Must be set right after the component is added, since the handler dereferences it without a
  // check. The list belongs to the test.
  std::vector<bool>* events = nullptr;
  void OnApplicationPause(bool paused) override { events->push_back(paused); }
};

TEST_F(Network, WhatCoversTheGameSendsItToTheBackgroundUntilItCloses) {
  std::vector<bool> pauses;
  engine::GameObject::Create("Probe").AddComponent<PauseProbe>().events = &pauses;
  Initialize();
  network().settings().interstitialCloseAfter = 0;
  sdk().LoadInterstitial(kUnit);
  sdk().CreateBanner("banner", platform::BannerPosition::BottomCenter);
  Seconds(1.1);
  sdk().ShowInterstitial(kUnit);
  Frames(1);
  EXPECT_EQ(pauses, std::vector<bool>{true});
  network().Stage().CloseFullScreenAd();
  Frames(1);
  EXPECT_EQ(pauses, (std::vector<bool>{true, false}));

  sdk().ShowBanner("banner");
  // The click opens a landing page, which pauses the game like a full-screen ad but closes by
  // itself within the 2.1 s below, giving the last false.
  network().Stage().ClickBanner();
  Frames(1);
  EXPECT_EQ(pauses, (std::vector<bool>{true, false, true}));
  Seconds(2.1);  // the landing page
  EXPECT_EQ(pauses, (std::vector<bool>{true, false, true, false}));
  Seen();
}

TEST_F(Network, ABannerPaysOncePerCreativeOnScreenAndAgainWhenRefreshed) {
  network().settings().bannerRefresh = 30;
  Initialize();
  sdk().CreateBanner("banner", platform::BannerPosition::BottomCenter);
  Seconds(1.1);
  EXPECT_TRUE(Seen().empty()) << "loaded but not shown";
  sdk().ShowBanner("banner");
  Frames(1);
  // Hiding and showing again brings back the same creative, which has already paid, so only one
  // payment is expected for both showings.
  sdk().HideBanner("banner");
  sdk().ShowBanner("banner");
  Frames(1);
  EXPECT_EQ(Seen(), std::vector<std::string>{"banner paid"}) << "the same creative again";
  // 30 s until the refresh plus 1 s to load the new creative, with 0.1 s to spare.
  Seconds(31.1);
  EXPECT_EQ(Seen(), std::vector<std::string>{"banner paid"}) << "the refreshed one";
  network().Stage().ClickBanner();
  Seconds(2.1);
  EXPECT_EQ(Seen(), (std::vector<std::string>{"expanded", "collapsed"}));
}

struct UnitIdCase {
  const char* id;
  bool valid;
};

class AppOpenUnitId : public ::testing::TestWithParam<UnitIdCase> {};

TEST_P(AppOpenUnitId, IsAPublisherIdASlashAndASlotNumber) {
  EXPECT_EQ(platform::AppOpenSdk::ValidAdUnitId(GetParam().id), GetParam().valid);
}

// The valid form is "ca-app-pub-", 16 digits, a slash and 10 digits. The third case has 15 and 11
// digits, so its total length is right and only checking each part catches it. The others break
// the separator, the digits or the prefix, or are empty.
INSTANTIATE_TEST_SUITE_P(Ids, AppOpenUnitId,
                         ::testing::Values(UnitIdCase{"ca-app-pub-1234567890123456/1234567890", true},
                                           UnitIdCase{"ca-app-pub-1234567890123456-1234567890", false},
                                           UnitIdCase{"ca-app-pub-123456789012345/12345678901", false},
                                           UnitIdCase{"ca-app-pub-12345678901234ab/1234567890", false},
                                           UnitIdCase{"xx-app-pub-1234567890123456/1234567890", false},
                                           UnitIdCase{"", false}));

}  // namespace
