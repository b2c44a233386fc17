#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdError.h"

namespace platform {

/// How the test network answers for one ad format.
struct AdFormatTuning {
  /// Real seconds from a load request to its answer.
  float loadLatency = 1.0f;
  /// 0..1: the share of loads that get an ad (drawn from the network's own seeded random source).
  float fillRate = 1.0f;
  /// A load without an ad fails with these codes in turn; empty means NoFill.
  std::vector<AdErrorCode> failureCodes{AdErrorCode::NoFill};
  /// 0..1: the share of shows that fail to display (the ad is used up).
  float displayFailRate = 0.0f;
  /// US dollars per paid impression (app-open ads report it in micro-units).
  double revenue = 0.01;
};

/// Everything a tester or a test chooses about the test ad network. Defaults fill every request
/// after a second.
struct AdNetworkSettings {
  AdFormatTuning interstitial;
  AdFormatTuning rewarded;
  AdFormatTuning banner;
  AdFormatTuning appOpen;
  /// Real seconds until initialisation completes.
  float initLatency = 0.5f;
  /// An interstitial's countdown before its close control appears.
  float interstitialCloseAfter = 5.0f;
  /// Seconds of rewarded video to watch for the reward.
  float rewardedLength = 15.0f;
  /// Seconds a shown banner stays before the network refreshes it (each refresh pays again); 0 = never.
  float bannerRefresh = 30.0f;
  /// How long a click's landing page keeps the game in the background.
  float landingSeconds = 2.0f;
  /// As on a phone, a full-screen ad or a landing page sends the game to the background
  /// (application pause) until it closes.
  bool coversApplication = true;
  /// The player closes every ad as soon as it allows, watching videos to the end (bots, headless
  /// runs, where nobody can press close).
  bool autoClose = false;
  std::string countryCode = "US";
  /// Networks credited with the ads, in turn.
  std::vector<std::string> networkNames{"Quimo Test Network"};
  std::uint32_t seed = 1;

  /// Reads the keys present in `json` over the defaults. None, with `error` saying which value is
  /// wrong, when a value has the wrong type or range or an unknown key is present.
  static std::optional<AdNetworkSettings> FromJson(const nlohmann::json& json, std::string& error);
  /// The defaults, or the JSON file named by QUIMO_AD_NETWORK; a file that cannot be read or is
  /// wrong is logged and the defaults are used.
  static AdNetworkSettings FromEnvironment();
};

}  // namespace platform
