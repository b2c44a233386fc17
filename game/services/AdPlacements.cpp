/*
 * Turns the opening and closing of panels into calls on the ads manager, driven by one table of
 * rules. Opened switches on the rule's opening action, while Closed looks only at its hide flag.
 * The three button functions share a helper that hands over their spacing setting in seconds.
 * Without an ads manager nothing is shown or hidden.
 */
#include "game/services/AdPlacements.h"

#include <array>

#include "game/core/GameSettings.h"
#include "game/services/AdsManager.h"

namespace {

enum class OnOpen {
  Nothing,
  BottomBanner,
  BottomBannerAndInterstitial,  // the victory interstitial, spaced by its own setting
  HudBanner,                    // the banner only with SHOW_BANNER_GAMEPLAY, else the full height
  HideBanner,
  HideBannerUntilEndOfFrame,  // also hides a banner another panel asks for in the same frame
};

// The two halves are independent: GetGoldPanel leaves the banner alone when it opens, yet hides it
// when it closes.
struct Rule {
  AdPlacement placement;
  std::string_view name;
  OnOpen open;
  bool hideOnClose;
};

// Each placement needs its own row, found by value and not by position. The array size has to grow
// with the rows.
constexpr std::array<Rule, 14> kRules{{
    {AdPlacement::VictoryPanel, "VictoryPanel", OnOpen::BottomBannerAndInterstitial, true},
    {AdPlacement::FailedLevelPanel, "FailedLevelPanel", OnOpen::BottomBanner, true},
    {AdPlacement::PausePanel, "PausePanel", OnOpen::BottomBanner, true},
    {AdPlacement::RevivePanel, "RevivePanel", OnOpen::BottomBanner, true},
    {AdPlacement::MainMenu, "MainMenu", OnOpen::BottomBanner, true},
    {AdPlacement::LevelSelect, "LevelSelect", OnOpen::BottomBanner, true},
    {AdPlacement::GameplayHud, "GameplayHud", OnOpen::HudBanner, false},
    {AdPlacement::SpinPanel, "SpinPanel", OnOpen::BottomBanner, true},
    {AdPlacement::ShopPanel, "ShopPanel", OnOpen::HideBanner, false},
    {AdPlacement::SpinRewardPopup, "SpinRewardPopup", OnOpen::HideBanner, false},
    {AdPlacement::GiftCardPanel, "GiftCardPanel", OnOpen::HideBanner, true},
    {AdPlacement::GetGoldPanel, "GetGoldPanel", OnOpen::Nothing, true},
    {AdPlacement::GiftForYouPanel, "GiftForYouPanel", OnOpen::Nothing, true},
    {AdPlacement::YouGotNewSkinPanel, "YouGotNewSkinPanel", OnOpen::HideBannerUntilEndOfFrame, false},
}};

const Rule& RuleOf(AdPlacement placement) {
  for (const Rule& rule : kRules) {
    if (rule.placement == placement) return rule;
  }
  // A placement without a row gets the first one, VictoryPanel, including its interstitial.
  return kRules.front();
}

/// A spacing setting of 0 or less switches its placement off.
void SpacedInterstitial(const IntSetting& spacing) {
  // Read at each press, so a changed setting counts from the next one. A value of 30 asks for a
  // spacing of 30 seconds, while 0 or -1 returns before the manager is looked up.
  const int seconds = spacing.Get();
  if (seconds <= 0) return;
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowFullBannerLimitTime(static_cast<float>(seconds));
}

}  // namespace

std::string_view AdPlacements::Name(AdPlacement placement) {
  return RuleOf(placement).name;
}

void AdPlacements::Opened(AdPlacement placement, engine::RectTransform* panelAds) {
  AdsManager* ads = AdsManager::Instance();
  if (ads == nullptr) return;
  switch (RuleOf(placement).open) {
    case OnOpen::Nothing:
      break;
    case OnOpen::BottomBanner:
      ads->ShowBannerBottom({}, {}, panelAds);
      break;
    case OnOpen::BottomBannerAndInterstitial:
      ads->ShowBannerBottom({}, {}, panelAds);
      ads->ShowFullBannerWin();
      break;
    case OnOpen::HudBanner:
      if (GameSettings::SHOW_BANNER_GAMEPLAY.Get() != 0) {
        ads->ShowBannerBottom({}, {}, panelAds);
      } else {
        // With the setting at 0 the banner is hidden first, then the panel's rectangle is handed
        // over with false so that no room is kept for it.
        ads->HideBanner();
        ads->SetRecTranformBanner(panelAds, false);
      }
      break;
    case OnOpen::HideBanner:
      ads->HideBanner();
      break;
    case OnOpen::HideBannerUntilEndOfFrame:
      ads->HideBannerUntilEndOfFrame();
      break;
  }
}

void AdPlacements::Closed(AdPlacement placement) {
  // Where the flag is false, as for GameplayHud, the banner stays as it is.
  if (!RuleOf(placement).hideOnClose) return;
  if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
}

void AdPlacements::VictoryToLevelSelect() {
  SpacedInterstitial(GameSettings::SHOW_INTER_WIN_TO_LEVEL);
}
void AdPlacements::ReplayFromFailedLevel() {
  SpacedInterstitial(GameSettings::SHOW_INTER_RESTART);
}
void AdPlacements::PauseToMainMenu() {
  SpacedInterstitial(GameSettings::SHOW_INTER_PAUSE_TO_MAIN);
}
