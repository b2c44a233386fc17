// What every panel does with the banner, and the room it leaves for it.
#include <gtest/gtest.h>

#include "engine/gui/Canvas.h"
#include "engine/gui/RectTransform.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameSettings.h"
#include "game/services/AdPlacements.h"
#include "game/services/AdsManager.h"
#include "game/services/MaxAds.h"
#include "tests/ads/AdsWorld.h"

namespace {

using testsupport::AdsWorld;

// What the banner should do when a panel opens and closes, given that one is already up. A true
// after opening therefore covers both showing it and leaving it alone.
struct BannerCase {
  AdPlacement placement;
  bool shownAfterOpen;
  bool shownAfterClose;
  // Varied only for GameplayHud; the other rows run with 0.
  int showBannerGameplay = 0;
};

// AdsWorld is already a gtest Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class PlacementBanner : public AdsWorld, public ::testing::WithParamInterface<BannerCase> {
 public:
  bool BannerShown() { return sdk().IsBannerShowing(MaxAds::BannerAdUnitId()); }
};

TEST_P(PlacementBanner, OpeningAndClosingDoWhatThePlacementSays) {
  // Map 3 allows banners. At map 2 the area test below expects no room for one.
  StartAds(3);
  GameSettings::SHOW_BANNER_GAMEPLAY.Set(GetParam().showBannerGameplay);
  AdsManager::Instance()->ShowBannerBottom();  // another panel's banner is up
  ASSERT_TRUE(BannerShown());
  AdPlacements::Opened(GetParam().placement);
  // The frame matters, as a placement may hide the banner one frame after it opens, as the new
  // skin panel does below.
  Frames(1);
  EXPECT_EQ(BannerShown(), GetParam().shownAfterOpen) << "open";
  AdPlacements::Closed(GetParam().placement);
  Frames(1);
  EXPECT_EQ(BannerShown(), GetParam().shownAfterClose) << "close";
}

// GameplayHud follows the setting: with 0 the banner is gone after opening and closing, with 1 it
// stays through both. That is the only row where a banner outlives the close.
INSTANTIATE_TEST_SUITE_P(Panels, PlacementBanner,
                         ::testing::Values(BannerCase{AdPlacement::VictoryPanel, true, false},
                                           BannerCase{AdPlacement::FailedLevelPanel, true, false},
                                           BannerCase{AdPlacement::PausePanel, true, false},
                                           BannerCase{AdPlacement::RevivePanel, true, false},
                                           BannerCase{AdPlacement::MainMenu, true, false},
                                           BannerCase{AdPlacement::LevelSelect, true, false},
                                           BannerCase{AdPlacement::GameplayHud, false, false, 0},
                                           BannerCase{AdPlacement::GameplayHud, true, true, 1},
                                           BannerCase{AdPlacement::SpinPanel, true, false},
                                           BannerCase{AdPlacement::ShopPanel, false, false},
                                           BannerCase{AdPlacement::SpinRewardPopup, false, false},
                                           BannerCase{AdPlacement::GiftCardPanel, false, false},
                                           BannerCase{AdPlacement::GetGoldPanel, true, false},
                                           BannerCase{AdPlacement::GiftForYouPanel, true, false},
                                           BannerCase{AdPlacement::YouGotNewSkinPanel, false, false}),
                         [](const auto& test) {
                           // GameplayHud appears twice, and gtest needs distinct names, so the row
                           // with the setting on gets a suffix.
                           return std::string(AdPlacements::Name(test.param.placement)) +
                                  (test.param.showBannerGameplay != 0 ? "WithGameplayBanner" : "");
                         });

TEST_F(AdsWorld, TheNewSkinPanelAlsoHidesABannerAskedForLaterInTheSameFrame) {
  StartAds(3);
  AdPlacements::Opened(AdPlacement::YouGotNewSkinPanel);
  AdPlacements::Opened(AdPlacement::MainMenu);  // opened in the same frame, after it
  // Before the frame runs, the main menu's request has won and the banner is up. The new skin
  // panel's hide acts again in the next frame and has the last word, whatever was opened after it.
  EXPECT_TRUE(sdk().IsBannerShowing(MaxAds::BannerAdUnitId()));
  Frames(1);
  EXPECT_FALSE(sdk().IsBannerShowing(MaxAds::BannerAdUnitId()));
}

// The panel's content area leaves a 150-unit strip when a banner is allowed, the full height otherwise.
struct AreaCase {
  int map;
  // The height taken off the canvas for the strip, not the height of the content: 0 means the
  // content fills the canvas.
  float height;
};

class BannerArea : public AdsWorld, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(BannerArea, PanelContentLeavesTheStripOnlyForAnAllowedBanner) {
  StartAds(GetParam().map);
  engine::GameObject& canvasObject = engine::GameObject::Create("Canvas");
  auto& canvas = canvasObject.AddComponent<engine::Canvas>();
  engine::GameObject& panel = engine::GameObject::Create("Panel", &canvasObject);
  auto& content = engine::GameObject::Create("Content", &panel).AddComponent<engine::RectTransform>();
  // Both anchors sit on the parent's top edge, so the height does not stretch with the parent and
  // has to be set by Opened. With the pivot at the top as well, the room is left at the bottom.
  content.SetAnchors({0, 1}, {1, 1});
  content.SetPivot({0.5f, 1});
  // Read from the canvas instead of written as a number, so the test holds for any canvas size. On
  // map 3 the content must be this height less 150.
  const float canvasHeight = canvas.rectTransform().size().y;
  AdPlacements::Opened(AdPlacement::PausePanel, &content);
  EXPECT_FLOAT_EQ(content.size().y, canvasHeight - GetParam().height);
}

// Maps 2 and 3 are neighbours on either side of the point where banners become allowed.
INSTANTIATE_TEST_SUITE_P(Maps, BannerArea, ::testing::Values(AreaCase{2, 0}, AreaCase{3, 150}),
                         [](const auto& test) { return "Map" + std::to_string(test.param.map); });

}  // namespace
