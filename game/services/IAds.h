#pragma once
#include <functional>

/// The ad network as the placement rules use it. Operations return at once; the ad itself appears
/// later, on top of the game. Main thread only.
class IAds {
 public:
  using Action = std::function<void()>;

  virtual ~IAds() = default;
  /// Shows an interstitial when one is loaded (reported either way).
  virtual void ShowInterstitial() = 0;
  virtual bool IsRewardedAdReady() = 0;
  /// Shows a rewarded video when one is loaded; `videoRewardSuccess` runs only if the player
  /// watches it to the end.
  virtual void ShowRewardedAd(Action videoRewardSuccess) = 0;
  /// `showBanner` / `hideBanner` run when the banner expands and collapses.
  virtual void ShowBanner(Action showBanner, Action hideBanner) = 0;
  virtual void HideBanner() = 0;
};
