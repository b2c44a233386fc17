#pragma once
#include <array>
#include <string>

#include "game/core/SingletonDontDestroy.h"
#include "game/services/IAds.h"

namespace platform {
class MediationSdk;
struct AdError;
struct AdInfo;
}  // namespace platform

/// The game's ad network: the mediation SDK of the test ad network behind IAds. It initialises the
/// SDK when it starts, keeps one interstitial and one rewarded video loaded (failed loads retry
/// after 4, 8, 16, 32, then every 64 seconds of game time, so a paused game waits), silences the
/// game during full-screen ads, stops its clock during a rewarded video (1 again after it), drives
/// the banner, and reports paid impressions to revenue reporting. SDK reports arrive on the main
/// thread at a frame's start. The SDK key and the unit ids are deployment settings (AdSettings).
class MaxAds final : public SingletonDontDestroy<MaxAds>, public IAds {
 public:
  /// Retry delays, in seconds, indexed by the failure count (clamped to the last).
  static constexpr std::array<int, 6> timeDelayLoadInter{2, 4, 8, 16, 32, 64};
  static constexpr std::array<int, 6> timeDelayVideo{2, 4, 8, 16, 32, 64};

  /// The time scale a rewarded video hands back.
  float lastTimeScale = 1;
  int interstitialRetryAttempt = 0;
  int rewardedRetryAttempt = 0;
  Action videoRewardSuccess;
  Action showBanner;
  Action hideBanner;

  void Start() override;
  void OnDestroy() override;

  void ShowInterstitial() override;
  bool IsRewardedAdReady() override;
  void ShowRewardedAd(Action action) override;
  void ShowBanner(Action show, Action hide) override;
  void HideBanner() override;
  void SetBannerTop();
  void SetBannerBotton();
  void DestroyBanner();
  void LoadInterstitial();
  void LoadRewardedAd();

  /// The wait before the next load after `attempt` consecutive failures (1 = the first).
  static float RetryDelay(const std::array<int, 6>& delays, int attempt);
  /// The unit ids of this platform, from AdSettings.
  static const std::string& InterstitialAdUnitId();
  static const std::string& RewardedAdUnitId();
  static const std::string& BannerAdUnitId();

 private:
  void OnSdkInitialized();
  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  void InitializeBannerAds();
  /// A load failed: counts it, reports it and loads again after the delay for that count.
  void RetryLoad(bool rewarded, const platform::AdError& error);
  /// The standard "ad_impression" event of any paid impression (Android builds only).
  void SendStandardImpression(const platform::AdInfo& info);
  void ReportRevenue(const platform::AdInfo& info, bool rewarded);
  void RestoreTimeAndSound();
  static platform::MediationSdk& Sdk();
};
