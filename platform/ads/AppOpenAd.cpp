/*
 * Carries one loaded ad's data and forwards Show to the SDK that made it, which must outlive the
 * ad.
 */
#include "platform/ads/AppOpenAd.h"

#include "platform/ads/AppOpenSdk.h"

namespace platform {

AppOpenAd::AppOpenAd(AppOpenSdk& sdk, std::string adUnitId, std::string networkName, std::int64_t valueMicros)
    : sdk_(sdk),
      adUnitId_(std::move(adUnitId)),
      networkName_(std::move(networkName)),
      valueMicros_(valueMicros) {}

void AppOpenAd::Show() {
  sdk_.Show(*this);
}

}  // namespace platform
