#pragma once
#include <functional>
#include <string_view>

#include "game/services/RewardFor.h"

namespace engine {
class RectTransform;
}

/// Everything the panels ask of the ad, analytics and sound managers, in one place, so each panel
/// names a request once and tests can watch them. The default forwards to AdsManager,
/// AppOpenAdManager, AnalyticsManager and AudioManager. Tests install their own (Install) and get
/// the default back with a fresh world. Main thread only.
class UiServices {
 public:
  using Action = std::function<void()>;

  virtual ~UiServices() = default;

  /// A rewarded video for `rewardFor` (AdsManager::ShowVideoReward with a last time scale of 1);
  /// `onWatched` runs only once the video was watched to the end.
  virtual void ShowVideoReward(Action onWatched, RewardFor rewardFor);
  /// The bottom banner, leaving its strip free at the bottom of `panelAds`.
  virtual void ShowBannerBottom(engine::RectTransform* panelAds);
  virtual void HideBanner();
  /// No banner in `panelAds`: it gets the canvas's whole height.
  virtual void SetNoBanner(engine::RectTransform* panelAds);
  /// The interstitial after a win, under its spacing rules.
  virtual void ShowFullBannerWin();
  /// An interstitial if more than `timeInter` seconds passed since the last one.
  virtual void ShowFullBannerLimitTime(float timeInter);
  /// The loading screen is showing (app-open ads wait for it).
  virtual void SetLoadingShowing(bool showing);

  virtual void LogPlayerDie(int level, int checkPoint);
  virtual void LogLevelFail(int level, int checkPoint);
  virtual void LogLevelSkip(int level);

  virtual void PlayMusicMain();
  virtual void PlayMusicGamePlay();
  /// Blends the sound mixer to the snapshot over `seconds` of real time.
  virtual void TransitionToSnapshot(std::string_view snapshot, float seconds);

  static UiServices& Current();
  /// Replaces the services until the world ends (nullptr: back to the managers). Not owned.
  static void Install(UiServices* services);
};
