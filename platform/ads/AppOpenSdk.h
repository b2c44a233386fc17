#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/AdError.h"
#include "platform/ads/AdNetworkSettings.h"
#include "platform/ads/AdStage.h"
#include "platform/ads/AppOpenAd.h"

namespace platform {

enum class ScreenOrientation { LandscapeLeft, LandscapeRight, Portrait };

/// The test network's app-open SDK: initialise, register test devices, load an app-open ad for a
/// unit id ("ca-app-pub-" and 16 digits, a slash, 10 digits: 38 characters), show it on the shared
/// AdStage. Answers and reports arrive in the network's frame step on the main thread, never inside
/// the call that asked. Main thread only.
class AppOpenSdk {
 public:
  using LoadDone = std::function<void(std::shared_ptr<AppOpenAd> ad, const AdError* error)>;

  AppOpenSdk(AdStage& stage, const AdNetworkSettings& settings);
  AppOpenSdk(const AppOpenSdk&) = delete;
  AppOpenSdk& operator=(const AppOpenSdk&) = delete;

  void Initialize(std::function<void()> done);
  bool IsInitialized() const { return initialized_; }
  /// Devices that are served test ads; ids that are not 36-character GUID texts are refused (logged).
  void SetTestDeviceIds(const std::vector<std::string>& ids);
  const std::vector<std::string>& testDeviceIds() const { return testDevices_; }

  /// Asks for an ad; `done` gets it, or an error (bad unit id, not initialised, no fill).
  void Load(const std::string& adUnitId, ScreenOrientation orientation, LoadDone done);
  static bool ValidAdUnitId(std::string_view adUnitId);

  void Reseed();
  void Step(float realDelta);

 private:
  friend class AppOpenAd;
  struct PendingLoad {
    std::string adUnitId;
    float timer;
    LoadDone done;
  };
  void Show(AppOpenAd& ad);
  void Defer(std::function<void()> call) { deferred_.push_back(std::move(call)); }

  AdStage& stage_;
  const AdNetworkSettings& settings_;
  std::mt19937 random_;
  bool initialized_ = false;
  bool initializing_ = false;
  float initTimer_ = 0;
  std::vector<std::function<void()>> initDone_;
  std::vector<std::string> testDevices_;
  std::vector<PendingLoad> loads_;
  std::vector<std::function<void()>> deferred_;
  std::vector<std::function<void()>> running_;
  std::uint32_t failures_ = 0;
  std::uint32_t networkTurn_ = 0;
};

}  // namespace platform
