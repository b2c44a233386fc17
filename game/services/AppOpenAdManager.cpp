/*
 * Holds one app-open ad at a time and presents it over the game. Start initialises the SDK, whose
 * completion requests the first ad; after that, a return to the foreground goes through
 * ShowAndReset to ShowAdIfAvailable, and an ad that closed or failed to present is dropped and
 * replaced by a new load. Callbacks that use the manager hold an engine::Ref and test it first,
 * since they may run after it has gone. Two static flags steer showing: isJustPauseByMediation
 * suppresses one showing, canShowIsLoading permits the one at launch.
 */
#include "game/services/AppOpenAdManager.h"

#include "engine/log/Log.h"
#include "game/core/SavedProgress.h"
#include "game/services/AdSettings.h"
#include "game/services/AdsManager.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/AppOpenAd.h"

namespace {

platform::AppOpenSdk& Sdk() {
  return platform::AdNetwork::Current().AppOpen();
}

std::string Flag(bool value) {
  return value ? "True" : "False";
}

}  // namespace

// Static flags outlive any one manager, so a world reset has to clear them. The local flag keeps
// the hook from being added twice, as both Awake and PauseByMediation call this.
void AppOpenAdManager::InstallReset() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  engine::World::AddResetHook([] {
    canShowIsLoading = false;
    isJustPauseByMediation = false;
  });
}

void AppOpenAdManager::PauseByMediation() {
  InstallReset();
  isJustPauseByMediation = true;
}

void AppOpenAdManager::Awake() {
  InstallReset();
  if (androidID.empty()) androidID = AdSettings::Current().androidID;
}

void AppOpenAdManager::Start() {
  // Dating the last pause an hour back lets the launch ad pass the away-time test in
  // IsAdAvailable: with a setting of 30 seconds, 3600 > 30 holds at once.
  lastPauTime = DateValue::Now().AddHours(-1);
  COUNT_OPEN_GAME.Set(COUNT_OPEN_GAME.Get() + 1);
  SavedProgress::Save();
  engine::Ref<AppOpenAdManager> self = this;
  Sdk().Initialize([self] {
    if (self) self->OnSdkInitialized();
  });
}

void AppOpenAdManager::OnSdkInitialized() {
  engine::Log::Info("App-open ads initialised.");
  Sdk().SetTestDeviceIds(AdSettings::Current().testDeviceIds);
  if (OPEN_ADS_ENABLE.Get() != 1) return;
  engine::Ref<AppOpenAdManager> self = this;
  LoadAd([self] {
    // Tested when the load finishes, not when it was requested. If the loading screen has closed
    // by then, the ad stays held for a later return to the foreground.
    if (self && COUNT_OPEN_GAME.Get() >= COUNT_OPEN_SHOW_ADS.Get() && canShowIsLoading) self->ShowAndReset();
  });
}

bool AppOpenAdManager::IsAdAvailable() const {
  if (!ad) return false;
  const DateValue now = DateValue::Now();
  // Both limits are strict. An ad loaded at 10:00 is usable until just before 14:00, and with a
  // 30-second setting exactly 30 seconds away is not enough.
  const bool fresh = now.ticks() - loadTime.ticks() < kAdValidHours * DateValue::kTicksPerHour;
  const bool awayLongEnough =
      now.ticks() - lastPauTime.ticks() >
      static_cast<std::int64_t>(TIME_PAUSE_SHOW_ADS.Get()) * DateValue::kTicksPerSecond;
  return fresh && awayLongEnough;
}

void AppOpenAdManager::LoadAd(Action callbackSuccess) {
  if (IsAdAvailable()) {
    if (callbackSuccess) callbackSuccess();
    return;
  }
  engine::Ref<AppOpenAdManager> self = this;
  Sdk().Load(androidID, platform::ScreenOrientation::LandscapeLeft,
             [self, callbackSuccess = std::move(callbackSuccess)](std::shared_ptr<platform::AppOpenAd> loaded,
                                                                  const platform::AdError* error) {
               if (!self) return;
               // A failed load neither runs the callback nor touches an ad already held.
               if (error != nullptr || !loaded) {
                 engine::Log::Info("Failed to load the ad. (reason: " +
                                   (error != nullptr ? error->message : std::string("none")) + ")");
                 return;
               }
               engine::Log::Info("An app open ad is loaded!");
               // The ad and its load time must be set before the callback, which may show the ad
               // and so reads both through IsAdAvailable.
               self->ad = std::move(loaded);
               self->loadTime = DateValue::Now();
               if (callbackSuccess) callbackSuccess();
             });
}

void AppOpenAdManager::OnApplicationPause(bool paused) {
  if (paused) {
    lastPauTime = DateValue::Now();
    return;
  }
  engine::Log::Info("AppOpenAdManager.Instance.ShowAdIfAvailable");
  ShowAndReset();
}

void AppOpenAdManager::ShowAndReset() {
  ShowAdIfAvailable();
  isJustPauseByMediation = false;
}

void AppOpenAdManager::ShowAdIfAvailable() {
  engine::Log::Info("ShowAdIfAvailable isJustPauseByMediation " + Flag(isJustPauseByMediation));
  // Tested before availability, so an interruption by the game uses up its mark on this return
  // even when there is no ad to show.
  if (isJustPauseByMediation) {
    isJustPauseByMediation = false;
    return;
  }
  const bool available = IsAdAvailable();
  if (!available || isShowingAd) {
    engine::Log::Info("IsAdAvailable " + Flag(available));
    engine::Log::Info("isShowingAd " + Flag(isShowingAd));
    return;
  }
  if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
  engine::Ref<AppOpenAdManager> self = this;
  // A weak pointer, because the ad stores the handlers: a shared one would make the ad own itself
  // and never be freed.
  const std::weak_ptr<platform::AppOpenAd> shown = ad;
  // Each handler acts only while this is still the ad held: a dropped ad's late report changes nothing.
  const auto current = [self, shown]() -> AppOpenAdManager* {
    // The expired test is needed because an expired pointer locks to null, which would equal an
    // empty `ad`.
    return self && !shown.expired() && self->ad == shown.lock() ? self.Get() : nullptr;
  };
  ad->OnAdFullScreenContentClosed = [current] {
    AppOpenAdManager* manager = current();
    if (manager == nullptr) return;
    engine::Log::Info("Closed app open ad");
    // Dropped before LoadAd, which would otherwise find this used ad still available and load
    // nothing.
    manager->ad.reset();
    manager->isShowingAd = false;
    manager->LoadAd();
  };
  ad->OnAdFullScreenContentFailed = [current](const platform::AdError& error) {
    AppOpenAdManager* manager = current();
    if (manager == nullptr) return;
    engine::Log::Info("Failed to present the ad (reason: " + error.message + ")");
    manager->ad.reset();
    manager->LoadAd();
  };
  ad->OnAdFullScreenContentOpened = [current] {
    AppOpenAdManager* manager = current();
    if (manager == nullptr) return;
    engine::Log::Info("Displayed app open ad");
    manager->isShowingAd = true;
  };
  ad->OnAdImpressionRecorded = [] { engine::Log::Info("Recorded ad impression"); };
  ad->OnAdPaid = [](const platform::AdValue& value) {
    engine::Log::Info("Received paid event. (currency: " + value.currencyCode +
                      ", value: " + std::to_string(value.valueMicros));
  };
  ad->Show();
  engine::Log::Info("ad.Show();");
}

void AppOpenAdManager::OnDestroy() {
  // The ad is shared, so another holder may keep it alive after this; without handlers it no
  // longer calls back here.
  if (ad) {
    ad->OnAdFullScreenContentClosed = nullptr;
    ad->OnAdFullScreenContentFailed = nullptr;
    ad->OnAdFullScreenContentOpened = nullptr;
    ad->OnAdImpressionRecorded = nullptr;
    ad->OnAdPaid = nullptr;
  }
  SingletonDontDestroy<AppOpenAdManager>::OnDestroy();
}
