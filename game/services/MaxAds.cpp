/*
 * Ties the mediation SDK's reports to the game's ad flow. Start sets the key and initialises the
 * SDK; its completion installs the interstitial, rewarded and banner handlers and requests the
 * first ads. From then on, a full-screen ad that was hidden or could not be displayed leads to the
 * next load, while a failed load goes through RetryLoad and waits first. Master volume, time scale
 * and audio pause are global engine state: the display reports change them and later reports put
 * them back. Showing a full-screen ad also marks the interruption in AppOpenAdManager, so that
 * coming back does not bring up an app-open ad.
 */
#include "game/services/MaxAds.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"
#include "game/services/AdSettings.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AnalyticsRevenueAds.h"
#include "game/services/AppOpenAdManager.h"
#include "game/services/AttributionTracking.h"
#include "platform/ads/AdNetwork.h"
#include "platform/analytics/EventParam.h"

namespace {

std::string CodeName(const platform::AdError& error) {
  return std::string(platform::AdErrorCodeName(error.code));
}

void SetMasterVolume(float volume) {
  engine::AudioSystem::Get().SetMasterVolume(volume);
}

}  // namespace

platform::MediationSdk& MaxAds::Sdk() {
  return platform::AdNetwork::Current().Mediation();
}

// The clamp keeps any count inside the table: attempt 1 gives delays[1] = 4 seconds, attempt 5
// gives 64, and attempt 9 is clamped to index 5 and gives 64 as well.
float MaxAds::RetryDelay(const std::array<int, 6>& delays, int attempt) {
  const int last = static_cast<int>(delays.size()) - 1;
  return static_cast<float>(delays[static_cast<std::size_t>(std::clamp(attempt, 0, last))]);
}

const std::string& MaxAds::InterstitialAdUnitId() {
  return AdSettings::Current().InterstitialAdUnitId();
}
const std::string& MaxAds::RewardedAdUnitId() {
  return AdSettings::Current().RewardedAdUnitId();
}
const std::string& MaxAds::BannerAdUnitId() {
  return AdSettings::Current().BannerAdUnitId();
}

void MaxAds::Start() {
  platform::MediationSdk& sdk = Sdk();
  engine::Ref<MaxAds> self = this;
  sdk.SetSdkKey(AdSettings::Current().sdkKey);
  // Initialisation may finish after this object is gone, hence the Ref and its test.
  sdk.Initialize([self](const platform::MediationSdk::Configuration&) {
    if (self) self->OnSdkInitialized();
  });
}

void MaxAds::OnDestroy() {
  // Looks the service up and tests it, because the network may already be gone when the world is
  // torn down. The event tables belong to the SDK and would outlive this object; emptying them
  // also removes the handlers that capture nothing and so have no test of their own.
  if (auto* network = engine::World::Current().FindService<platform::AdNetwork>()) {
    platform::MediationSdk& sdk = network->Mediation();
    sdk.interstitialEvents = {};
    sdk.rewardedEvents = {};
    sdk.bannerEvents = {};
  }
  SingletonDontDestroy<MaxAds>::OnDestroy();
}

void MaxAds::OnSdkInitialized() {
  engine::Log::Info("Ad mediation SDK initialised (country " + Sdk().configuration().countryCode + ").");
  InitializeInterstitialAds();
  InitializeRewardedAds();
  InitializeBannerAds();
}

// Interstitials.

void MaxAds::InitializeInterstitialAds() {
  platform::MediationSdk::FullScreenEvents& events = Sdk().interstitialEvents;
  engine::Ref<MaxAds> self = this;
  events.onLoaded = [self](const std::string&, const platform::AdInfo&) {
    if (!self) return;
    engine::Log::Info("Interstitial loaded");
    // A success ends the run of failures. After three failures (waits of 4, 8 and 16 seconds) and
    // one load, the next failure waits 4 seconds again.
    self->interstitialRetryAttempt = 0;
    AttributionTracking::SendEventLoadedInter();
  };
  events.onLoadFailed = [self](const std::string&, const platform::AdError& error) {
    if (self) self->RetryLoad(false, error);
  };
  events.onDisplayFailed = [self](const std::string&, const platform::AdError& error,
                                  const platform::AdInfo&) {
    if (!self) return;
    engine::Log::Info("Interstitial failed to display with error code: " + CodeName(error));
    // The failed ad is replaced at once, without a retry delay. Sound needs no restoring here, as
    // it is muted only in onDisplayed.
    self->LoadInterstitial();
  };
  events.onDisplayed = [](const std::string&, const platform::AdInfo&) {
    engine::Log::Info("Interstitial displayed");
    SetMasterVolume(0);
  };
  events.onHidden = [self](const std::string&, const platform::AdInfo&) {
    if (!self) return;
    engine::Log::Info("Interstitial dismissed");
    self->LoadInterstitial();
    // Sets full volume, not a remembered level.
    SetMasterVolume(1);
  };
  // The displayed event for attribution is sent from here for interstitials, whereas rewarded
  // videos send theirs from onDisplayed.
  events.onRevenuePaid = [self](const std::string&, const platform::AdInfo& info) {
    if (!self) return;
    engine::Log::Info("Interstitial revenue paid");
    AttributionTracking::SendEventDisplayInter();
    self->ReportRevenue(info, false);
  };
  // Requested last, so that the handlers are in place when the first load reports.
  LoadInterstitial();
}

void MaxAds::RetryLoad(bool rewarded, const platform::AdError& error) {
  // Counted before use, so the first failure is attempt 1 and waits 4 seconds; the 2 in slot 0 is
  // not reached from here. Each format has its own count, so failing videos do not slow down
  // interstitials.
  const int attempt = rewarded ? ++rewardedRetryAttempt : ++interstitialRetryAttempt;
  AnalyticsManager* analytics = AnalyticsManager::Instance();
  if (analytics != nullptr && rewarded) analytics->LogLoadVideoFail(attempt);
  if (analytics != nullptr && !rewarded) analytics->LogLoadInterFail(attempt);
  engine::Log::Info(std::string(rewarded ? "Rewarded ad" : "Interstitial") +
                    " failed to load with error code: " + CodeName(error));
  // Game time: the wait stands still while a panel holds the time scale at 0.
  engine::Ref<MaxAds> self = this;
  Invoke(RetryDelay(rewarded ? timeDelayVideo : timeDelayLoadInter, attempt), [self, rewarded] {
    if (self && rewarded) self->LoadRewardedAd();
    if (self && !rewarded) self->LoadInterstitial();
  });
}

void MaxAds::LoadInterstitial() {
  Sdk().LoadInterstitial(InterstitialAdUnitId());
}

void MaxAds::ShowInterstitial() {
  platform::MediationSdk& sdk = Sdk();
  AnalyticsManager* analytics = AnalyticsManager::Instance();
  // When nothing is ready the call only logs the failure. It starts no load, because the load and
  // retry cycle runs on its own.
  if (sdk.IsInterstitialReady(InterstitialAdUnitId())) {
    // Marked before the show call, so that the flag is already set when the ad takes the game to
    // the background.
    AppOpenAdManager::PauseByMediation();
    if (analytics != nullptr) analytics->LogShowInterSuccess(AnalyticsManager::PlayingLevel());
    sdk.ShowInterstitial(InterstitialAdUnitId());
  } else if (analytics != nullptr) {
    analytics->LogShowInterFail(AnalyticsManager::PlayingLevel());
  }
}

// Rewarded videos.

void MaxAds::InitializeRewardedAds() {
  platform::MediationSdk::FullScreenEvents& events = Sdk().rewardedEvents;
  engine::Ref<MaxAds> self = this;
  events.onLoaded = [self](const std::string&, const platform::AdInfo&) {
    if (!self) return;
    engine::Log::Info("Rewarded ad loaded");
    AttributionTracking::SendEventLoadedReward();
    self->rewardedRetryAttempt = 0;
  };
  events.onLoadFailed = [self](const std::string&, const platform::AdError& error) {
    if (self) self->RetryLoad(true, error);
  };
  events.onDisplayFailed = [self](const std::string&, const platform::AdError& error,
                                  const platform::AdInfo&) {
    if (!self) return;
    engine::Log::Info("Rewarded ad failed to display with error code: " + CodeName(error));
    self->LoadRewardedAd();
  };
  events.onDisplayed = [](const std::string&, const platform::AdInfo&) {
    // Marked again although ShowRewardedAd did so, because a return to the foreground in between
    // would have used up the flag.
    AppOpenAdManager::PauseByMediation();
    engine::Log::Info("Rewarded ad displayed");
    // Stopping game time also holds back any retry waiting in RetryLoad until the scale is
    // restored.
    engine::Time::SetTimeScale(0);
    engine::AudioSystem::Get().SetPaused(true);
    AttributionTracking::SendEventDisplayReward();
    SetMasterVolume(0);
  };
  events.onClicked = [](const std::string&, const platform::AdInfo&) {
    engine::Log::Info("Rewarded ad clicked");
  };
  events.onRewardReceived = [self](const std::string&, const platform::AdReward&, const platform::AdInfo&) {
    if (!self) return;
    engine::Log::Info("Rewarded ad received reward");
    // Time and audio run again before the reward action, so that it does not start in a stopped
    // game; the master volume stays at 0 until onHidden. The action is taken out of the member
    // before it runs, so a reward that asks for another video can store a new one.
    self->RestoreTimeAndSound();
    // One video, one reward: the action is used up even if the network reported twice.
    if (Action reward = std::exchange(self->videoRewardSuccess, nullptr)) reward();
  };
  events.onHidden = [self](const std::string&, const platform::AdInfo&) {
    if (!self) return;
    engine::Log::Info("Rewarded ad dismissed");
    self->LoadRewardedAd();
    SetMasterVolume(1);
    // Needed even after a reward has restored them, since a video closed early reports no reward
    // and would leave the game stopped.
    self->RestoreTimeAndSound();
  };
  events.onRevenuePaid = [self](const std::string&, const platform::AdInfo& info) {
    if (!self) return;
    engine::Log::Info("Rewarded ad revenue paid");
    self->ReportRevenue(info, true);
  };
  LoadRewardedAd();
}

// Calling this twice has the same effect as once, which the reward report followed by the hidden
// report relies on.
void MaxAds::RestoreTimeAndSound() {
  engine::Time::SetTimeScale(lastTimeScale);
  engine::AudioSystem::Get().SetPaused(false);
}

void MaxAds::LoadRewardedAd() {
  Sdk().LoadRewardedAd(RewardedAdUnitId());
}

bool MaxAds::IsRewardedAdReady() {
  return Sdk().IsRewardedAdReady(RewardedAdUnitId());
}

void MaxAds::ShowRewardedAd(Action action) {
  // Replaces any action left over from a video that was closed early, so a later video cannot pay
  // out the earlier reward.
  videoRewardSuccess = std::move(action);
  platform::MediationSdk& sdk = Sdk();
  if (!sdk.IsRewardedAdReady(RewardedAdUnitId())) return;
  AppOpenAdManager::PauseByMediation();
  // RestoreTimeAndSound hands this value back, so the game resumes at normal speed whatever the
  // scale was at the call.
  lastTimeScale = 1;
  sdk.ShowRewardedAd(RewardedAdUnitId());
}

// Banner.

void MaxAds::InitializeBannerAds() {
  platform::MediationSdk& sdk = Sdk();
  platform::MediationSdk::BannerEvents& events = sdk.bannerEvents;
  engine::Ref<MaxAds> self = this;
  events.onLoaded = [](const std::string&, const platform::AdInfo&) {
    engine::Log::Info("Banner ad loaded");
  };
  events.onLoadFailed = [](const std::string&, const platform::AdError& error) {
    engine::Log::Info("Banner ad failed to load with error code: " + CodeName(error));
  };
  events.onClicked = [](const std::string&, const platform::AdInfo&) {
    AppOpenAdManager::PauseByMediation();
    engine::Log::Info("Banner ad clicked");
  };
  // Banners send only the standard impression; ReportRevenue, which also feeds
  // AnalyticsRevenueAds, is for the two full-screen formats.
  events.onRevenuePaid = [self](const std::string&, const platform::AdInfo& info) {
    if (!self) return;
    engine::Log::Info("Banner ad revenue paid");
    self->SendStandardImpression(info);
  };
  events.onExpanded = [self](const std::string&, const platform::AdInfo&) {
    // The member is read when the report arrives, so actions passed to a later ShowBanner take
    // effect without reinstalling handlers. The test matters because calling an empty
    // std::function throws.
    if (self && self->showBanner) self->showBanner();
  };
  events.onCollapsed = [self](const std::string&, const platform::AdInfo&) {
    if (self && self->hideBanner) self->hideBanner();
  };
  sdk.CreateBanner(BannerAdUnitId(), platform::BannerPosition::BottomCenter);
  sdk.SetBannerBackgroundColor(BannerAdUnitId(), engine::Color::Clear());
}

void MaxAds::ShowBanner(Action show, Action hide) {
  // Stored before the SDK is asked, so an expand report finds the new actions. HideBanner leaves
  // them in place.
  showBanner = std::move(show);
  hideBanner = std::move(hide);
  Sdk().ShowBanner(BannerAdUnitId());
}

void MaxAds::HideBanner() {
  Sdk().HideBanner(BannerAdUnitId());
}
void MaxAds::SetBannerTop() {
  Sdk().UpdateBannerPosition(BannerAdUnitId(), platform::BannerPosition::TopCenter);
}
void MaxAds::SetBannerBotton() {
  Sdk().UpdateBannerPosition(BannerAdUnitId(), platform::BannerPosition::BottomCenter);
}
void MaxAds::DestroyBanner() {
  Sdk().DestroyBanner(BannerAdUnitId());
}

// Revenue.

void MaxAds::SendStandardImpression(const platform::AdInfo& info) {
  const AdSettings& settings = AdSettings::Current();
  if (!settings.android) return;
  AnalyticsManager* analytics = AnalyticsManager::Instance();
  if (analytics == nullptr) return;
  // The string views point into `settings` and `info`, so the array is valid only while those live
  // and must not be kept beyond this call.
  const platform::EventParam params[] = {
      {"ad_platform", std::string_view(settings.mediationPlatformName)},
      {"ad_source", std::string_view(info.networkName)},
      {"ad_unit_name", std::string_view(info.adUnitIdentifier)},
      {"ad_format", std::string_view(info.format)},
      {"value", info.revenue},
      {"currency", std::string_view("USD")},
  };
  analytics->LogEvent("ad_impression", params);
}

// Sends two reports for one impression: the standard event, then an ImpressionData record. The
// country comes from the SDK configuration, not from the impression. The format is given twice in
// different spellings: a rewarded video is "video_reward" in the record and
// AdFormat::video_rewarded as the argument.
void MaxAds::ReportRevenue(const platform::AdInfo& info, bool rewarded) {
  SendStandardImpression(info);
  ImpressionData data;
  data.CountryCode = Sdk().configuration().countryCode;
  data.NetworkName = info.networkName;
  data.AdUnitIdentifier = info.adUnitIdentifier;
  data.Placement = info.placement;
  data.Revenue = info.revenue;
  data.AdFormat = rewarded ? "video_reward" : "interstitial";
  AnalyticsRevenueAds::SendEvent(data, rewarded ? AdFormat::video_rewarded : AdFormat::interstitial);
}
