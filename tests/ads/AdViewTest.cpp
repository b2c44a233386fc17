// The ads as the game draws them: countdown and close of an interstitial, progress of a rewarded
// video, the banner strip, and the controls reaching the network.
#include <gtest/gtest.h>

#include <string>

#include "engine/gui/Button.h"
#include "engine/gui/RectTransform.h"
#include "engine/scene/GameObject.h"
#include "game/services/AdsManager.h"
#include "game/services/AppOpenAdManager.h"
#include "game/services/MaxAds.h"
#include "game/ui/ads/AdOverlay.h"
#include "game/ui/ads/BannerAdView.h"
#include "game/ui/ads/FullScreenAdView.h"
#include "tests/ads/AdsWorld.h"

namespace {

using testsupport::AdsWorld;

class AdViews : public AdsWorld {
 public:
  // The overlay is made before the ads start, so it is there when the first ad appears. StartAds
  // also drops the events of the start-up, so later event counts cover only the test's own
  // actions.
  void SetUp() override {
    AdsWorld::SetUp();
    overlay = &AdOverlay::Ensure();
    StartAds(3);
  }
  FullScreenAdView& fullScreen() { return overlay->fullScreen(); }
  /// A tap on the named control of `view`: pressed and released over it.
  static void Tap(engine::Component& view, const char* name) {
    // Searches the buttons below the view by object name; if several share it, the last one found
    // is used. A missing name fails the test but returns only from Tap, not from the caller.
    engine::GameObject* found = nullptr;
    std::vector<engine::Button*> buttons;
    view.gameObject().GetComponentsInChildren(buttons);
    for (engine::Button* button : buttons) {
      if (button->gameObject().name() == name) found = &button->gameObject();
    }
    ASSERT_NE(found, nullptr) << name;
    // Cannot be null, since the object was found through its Button.
    engine::Button& button = *found->GetComponent<engine::Button>();
    button.PointerDown();
    button.PointerUp(true);
  }

  // Not owned. It dangles once a test destroys the overlay, as the last test does, and must not be
  // used after that.
  AdOverlay* overlay = nullptr;
};

struct CountdownCase {
  double seconds;
  const char* status;
  bool closeVisible;
};

class InterstitialView : public AdViews, public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(InterstitialView, CountsDownThenOffersTheCloseButton) {
  MaxAds::Instance()->ShowInterstitial();
  Frames(1);
  ASSERT_TRUE(fullScreen().gameObject().activeInHierarchy());
  // Time counts from the frame that put the ad up, so even the 0 s case is one frame into the
  // countdown.
  Seconds(GetParam().seconds);
  EXPECT_EQ(fullScreen().statusText(), GetParam().status);
  EXPECT_EQ(fullScreen().closeVisible(), GetParam().closeVisible);
}

// The wait is 5 s and the remaining time is rounded up: at 2.5 s just under 2.5 s are left, shown
// as 3, and at 4.9 s the text still says 1. Names use tenths of a second, such as "25ds", because
// a test name can't hold a decimal point.
INSTANTIATE_TEST_SUITE_P(
    Moments, InterstitialView,
    ::testing::Values(CountdownCase{0, "Close in 5", false}, CountdownCase{2.5, "Close in 3", false},
                      CountdownCase{4.9, "Close in 1", false}, CountdownCase{5.1, "Tap X to close", true}),
    [](const auto& test) { return std::to_string(static_cast<int>(test.param.seconds * 10)) + "ds"; });

TEST_F(AdViews, TheCloseButtonClosesTheInterstitialAndTheViewGoesAway) {
  MaxAds::Instance()->ShowInterstitial();
  Frames(1);
  Seconds(5.1);
  Tap(fullScreen(), "Close");
  Frames(1);
  EXPECT_EQ(onScreen(), nullptr);
  EXPECT_FALSE(fullScreen().gameObject().activeInHierarchy());
  // Exactly one success event for the whole show and close.
  EXPECT_EQ(NewEvents("Ads_Inter_Success").size(), 1u);
}

TEST_F(AdViews, ARewardedVideoShowsItsProgressAndTheEarnedReward) {
  bool rewarded = false;
  AdsManager::Instance()->ShowVideoReward([&] { rewarded = true; }, RewardFor::GetGold);
  Frames(1);
  EXPECT_TRUE(fullScreen().closeVisible()) << "closing early is allowed, and forfeits the reward";
  // Half of the 15 s video. Just under 7.5 s remain, which the text rounds up to 8, and the
  // tolerance on the progress absorbs the extra frame run above.
  Seconds(7.5);
  EXPECT_NEAR(fullScreen().progress(), 0.5f, 0.01f);
  EXPECT_EQ(fullScreen().statusText(), "Reward in 8 s  (closing now forfeits it)");
  // 15.1 s in total, just past the end. The reward arrives while the ad is still open, before
  // Close is tapped, and progress stops at exactly 1.
  Seconds(7.6);
  EXPECT_TRUE(rewarded);
  EXPECT_EQ(fullScreen().progress(), 1.0f);
  EXPECT_EQ(fullScreen().statusText(), "Reward earned! Close to continue");
  Tap(fullScreen(), "Close");
  Frames(1);
  EXPECT_FALSE(fullScreen().gameObject().activeInHierarchy());
}

TEST_F(AdViews, TappingTheCreativeIsAClick) {
  // No reward callback is needed here. The click is followed from the view's control to the log
  // line it causes.
  AdsManager::Instance()->ShowVideoReward({}, RewardFor::GetGold);
  Frames(1);
  Tap(fullScreen(), "Creative");
  Frames(1);
  EXPECT_TRUE(log->Contains("Rewarded ad clicked"));
}

TEST_F(AdViews, TheBannerStripSitsAtTheBottomOrTopAndTapsOpenItsLandingPage) {
  AdsManager::Instance()->ShowBannerBottom();
  BannerAdView& banner = overlay->banner();
  ASSERT_TRUE(banner.gameObject().activeInHierarchy());
  // The same strip is moved between the edges, so this pointer stays good after ShowBannerTop.
  // Showing, moving and hiding are all checked without running a frame, so the view has to follow
  // at once.
  auto* strip = banner.gameObject().GetComponent<engine::RectTransform>();
  EXPECT_EQ(strip->anchorMin().y, 0.0f);
  EXPECT_EQ(strip->size().y, BannerAdView::kStripHeight);
  AdsManager::Instance()->ShowBannerTop();
  EXPECT_EQ(strip->anchorMin().y, 1.0f);
  Tap(banner, "Creative");
  Frames(1);
  EXPECT_TRUE(log->Contains("Banner ad clicked"));
  EXPECT_TRUE(AppOpenAdManager::isJustPauseByMediation);
  AdsManager::Instance()->HideBanner();
  EXPECT_FALSE(banner.gameObject().activeInHierarchy());
}

TEST_F(AdViews, AnOverlayMadeAfterTheAdAppearedShowsIt) {
  MaxAds::Instance()->ShowInterstitial();
  Frames(1);
  // Removes the view while the ad is still up. The ad's state lives in the network's stage and not
  // in the overlay, so the new overlay can pick it up.
  engine::GameObject::DestroyImmediate(overlay->gameObject());
  Frames(1);
  AdOverlay& second = AdOverlay::Ensure();
  Frames(1);
  EXPECT_TRUE(second.fullScreen().gameObject().activeInHierarchy());
  EXPECT_NE(second.fullScreen().ad(), nullptr);
}

}  // namespace
