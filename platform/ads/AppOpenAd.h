#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdError.h"

namespace platform {

class AppOpenSdk;

/// A paid event's value: the currency and the amount in millionths of it.
struct AdValue {
  std::string currencyCode = "USD";
  std::int64_t valueMicros = 0;
};

/// One loaded app-open ad of the app-open SDK. It can be shown once; the handlers run in the
/// network's frame step on the main thread. Dropping the last reference while it is on screen
/// leaves it to run its course without handlers.
class AppOpenAd {
 public:
  std::function<void()> OnAdFullScreenContentClosed;
  std::function<void(const AdError&)> OnAdFullScreenContentFailed;
  std::function<void()> OnAdFullScreenContentOpened;
  std::function<void()> OnAdImpressionRecorded;
  std::function<void(const AdValue&)> OnAdPaid;

  AppOpenAd(AppOpenSdk& sdk, std::string adUnitId, std::string networkName, std::int64_t valueMicros);
  AppOpenAd(const AppOpenAd&) = delete;
  AppOpenAd& operator=(const AppOpenAd&) = delete;

  /// Puts the ad on screen at the network's next step; a second show, or one while another
  /// full-screen ad is on screen, reports OnAdFullScreenContentFailed.
  void Show();
  const std::string& adUnitId() const { return adUnitId_; }
  const std::string& networkName() const { return networkName_; }
  bool shown() const { return shown_; }

 private:
  friend class AppOpenSdk;
  std::weak_ptr<AppOpenAd> self_;
  AppOpenSdk& sdk_;
  std::string adUnitId_;
  std::string networkName_;
  std::int64_t valueMicros_;
  bool shown_ = false;
};

}  // namespace platform
