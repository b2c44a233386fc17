#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec.h"
#include "platform/ads/AdError.h"
#include "platform/ads/AdInfo.h"
#include "platform/ads/AdNetworkSettings.h"
#include "platform/ads/AdStage.h"
#include "platform/ads/BannerState.h"

namespace platform {

/// The test ad network's mediation SDK: interstitials, rewarded videos and banners by ad unit id,
/// with load latency, fill and failures as the settings say, shown on the shared AdStage. Every
/// report is delivered in the network's frame step (never inside the call that caused it), on the
/// main thread. Loading again while a unit is loading or loaded does nothing; a shown ad is used
/// up. Paid impressions: a full-screen ad pays when it is displayed, a banner each time a new
/// creative of it is on screen. Main thread only.
class MediationSdk {
 public:
  using UnitCallback = std::function<void(const std::string& adUnitId, const AdInfo& info)>;
  using ErrorCallback = std::function<void(const std::string& adUnitId, const AdError& error)>;
  struct FullScreenEvents {
    UnitCallback onLoaded;
    ErrorCallback onLoadFailed;
    std::function<void(const std::string& adUnitId, const AdError& error, const AdInfo& info)>
        onDisplayFailed;
    UnitCallback onDisplayed;
    UnitCallback onHidden;
    UnitCallback onClicked;
    UnitCallback onRevenuePaid;
    /// Rewarded videos only: the video was watched to the end.
    std::function<void(const std::string& adUnitId, const AdReward& reward, const AdInfo& info)>
        onRewardReceived;
  };
  struct BannerEvents {
    UnitCallback onLoaded;
    ErrorCallback onLoadFailed;
    UnitCallback onClicked;
    UnitCallback onRevenuePaid;
    /// A tap opened the banner's landing page; collapsed when it closed.
    UnitCallback onExpanded;
    UnitCallback onCollapsed;
  };
  struct Configuration {
    std::string countryCode;
  };

  FullScreenEvents interstitialEvents;
  FullScreenEvents rewardedEvents;
  BannerEvents bannerEvents;

  MediationSdk(AdStage& stage, const AdNetworkSettings& settings);
  MediationSdk(const MediationSdk&) = delete;
  MediationSdk& operator=(const MediationSdk&) = delete;

  /// The key the publisher account is known by: 86 letters, digits, '-' or '_'.
  void SetSdkKey(std::string_view key);
  /// Starts initialisation; `done` runs once it completes. Without a valid key it never completes
  /// (logged), as a real network refuses an unknown publisher.
  void Initialize(std::function<void(const Configuration&)> done);
  bool IsInitialized() const { return initialized_; }
  const Configuration& configuration() const { return configuration_; }

  void LoadInterstitial(const std::string& adUnitId);
  bool IsInterstitialReady(const std::string& adUnitId) const;
  void ShowInterstitial(const std::string& adUnitId, const std::string& placement = "");
  void LoadRewardedAd(const std::string& adUnitId);
  bool IsRewardedAdReady(const std::string& adUnitId) const;
  void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = "");

  /// Makes the banner of `adUnitId` (hidden) and starts loading it.
  void CreateBanner(const std::string& adUnitId, BannerPosition position);
  void ShowBanner(const std::string& adUnitId);
  void HideBanner(const std::string& adUnitId);
  void UpdateBannerPosition(const std::string& adUnitId, BannerPosition position);
  void SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color);
  void DestroyBanner(const std::string& adUnitId);
  bool IsBannerShowing(const std::string& adUnitId) const;

  /// Restarts the random source from the settings' seed.
  void Reseed();
  void Step(float realDelta);

 private:
  enum class UnitState { Idle, Loading, Ready, Showing };
  enum class Format { Interstitial, Rewarded };
  struct FullScreenUnit {
    UnitState state = UnitState::Idle;
    float timer = 0;
    AdInfo info;
  };
  struct Banner {
    BannerState view;
    AdInfo info;
    bool visible = false;
    bool loading = false;
    bool loaded = false;
    bool paid = false;
    float loadTimer = 0;
    float refreshTimer = 0;
  };

  void Load(Format format, const std::string& adUnitId);
  void Show(Format format, const std::string& adUnitId, const std::string& placement);
  bool Ready(Format format, const std::string& adUnitId) const;
  void FinishLoad(Format format, const std::string& adUnitId, FullScreenUnit& unit);
  void StepBanner(const std::string& adUnitId, Banner& banner, float realDelta);
  void PutBannerOnStage(const std::string& adUnitId, Banner& banner);
  bool Fills(const AdFormatTuning& tuning);
  AdError NextFailure(const AdFormatTuning& tuning, std::uint32_t& counter);
  const std::string& NextNetwork();
  void Defer(std::function<void()> call) { deferred_.push_back(std::move(call)); }
  std::map<std::string, FullScreenUnit, std::less<>>& Units(Format format);
  const std::map<std::string, FullScreenUnit, std::less<>>& Units(Format format) const;
  FullScreenEvents& Events(Format format);

  AdStage& stage_;
  const AdNetworkSettings& settings_;
  std::mt19937 random_;
  std::string sdkKey_;
  bool initialized_ = false;
  bool initializing_ = false;
  float initTimer_ = 0;
  std::function<void(const Configuration&)> initDone_;
  Configuration configuration_;
  std::map<std::string, FullScreenUnit, std::less<>> interstitials_;
  std::map<std::string, FullScreenUnit, std::less<>> rewarded_;
  std::map<std::string, Banner, std::less<>> banners_;
  std::string bannerOnStage_;
  std::vector<std::function<void()>> deferred_;
  std::vector<std::function<void()>> running_;
  std::uint32_t failures_[3] = {0, 0, 0};
  std::uint32_t networkTurn_ = 0;
  int creatives_ = 0;
};

}  // namespace platform
