#pragma once
#include <string_view>

namespace engine {
class RectTransform;
}

/// Every panel of the game that shows, hides or asks for an ad.
enum class AdPlacement {
  VictoryPanel,
  FailedLevelPanel,
  PausePanel,
  RevivePanel,
  MainMenu,
  LevelSelect,
  GameplayHud,
  SpinPanel,
  ShopPanel,
  SpinRewardPopup,
  GiftCardPanel,
  GetGoldPanel,
  GiftForYouPanel,
  YouGotNewSkinPanel,
};

/// The placement rules of the panels, in one table: what each panel does with the banner when it
/// opens and closes, and the interstitials some of their buttons ask for. Panels call these from
/// their opening and closing code and from those buttons; the gates themselves are AdsManager's.
class AdPlacements {
 public:
  AdPlacements() = delete;

  /// `panelAds`: the panel's content rectangle that leaves room for a banner (none: no resizing).
  static void Opened(AdPlacement placement, engine::RectTransform* panelAds = nullptr);
  static void Closed(AdPlacement placement);

  /// The victory panel's button to level select, after the panels switched: an interstitial
  /// spaced by SHOW_INTER_WIN_TO_LEVEL, when that is above 0.
  static void VictoryToLevelSelect();
  /// The failed-level panel's replay, after the map reload started: spaced by SHOW_INTER_RESTART.
  static void ReplayFromFailedLevel();
  /// The pause panel's button to the main menu: spaced by SHOW_INTER_PAUSE_TO_MAIN.
  static void PauseToMainMenu();

  static std::string_view Name(AdPlacement placement);
};
