#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/World.h"

/// Deployment values of the ad SDKs: the mediation SDK key, the ad unit ids of both platforms, the
/// app-open ad unit id, the test devices, and the two spellings of the mediation platform's name
/// that revenue events carry. Read once per world from the asset "art/ads/AdSettings"; a missing or
/// wrong file is logged and leaves every value empty, so no ad loads. Main thread only.
class AdSettings final : public engine::WorldService {
 public:
  static AdSettings& Current() { return engine::World::Current().Service<AdSettings>(); }
  static constexpr std::string_view kAsset = "art/ads/AdSettings";

  AdSettings();

  std::string sdkKey;
  std::string AndroidInterstitialAdUnitId;
  std::string IOSInterstitialAdUnitId;
  std::string AndroidRewardedAdUnitId;
  std::string IOSRewardedAdUnitId;
  std::string AndroidBannerAdUnitId;
  std::string IOSBannerAdUnitId;
  /// The app-open ad unit, used on every platform.
  std::string androidID;
  std::vector<std::string> testDeviceIds;
  /// "ad_platform" of the standard impression event, and of the mediation and threshold events.
  std::string mediationPlatformName;
  std::string mediationPlatformNameLower;
  /// Picks the Android unit ids and sends the standard impression event. A build for Android sets
  /// it; tests may too.
#ifdef __ANDROID__
  bool android = true;
#else
  bool android = false;
#endif

  /// Takes every value from `json`; false, with `error` naming the field, when one is missing or
  /// of the wrong type (the values are then left as they were).
  bool Read(const nlohmann::json& json, std::string& error);

  const std::string& InterstitialAdUnitId() const {
    return android ? AndroidInterstitialAdUnitId : IOSInterstitialAdUnitId;
  }
  const std::string& RewardedAdUnitId() const {
    return android ? AndroidRewardedAdUnitId : IOSRewardedAdUnitId;
  }
  const std::string& BannerAdUnitId() const {
    return android ? AndroidBannerAdUnitId : IOSBannerAdUnitId;
  }
};
