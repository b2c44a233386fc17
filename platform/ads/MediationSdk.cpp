/*
 * Runs interstitials, rewarded videos and banners as small state machines keyed by ad unit id.
 * Load, show and banner calls change the state, start timers and queue their reports through
 * Defer. Step then counts the timers down, settles finished loads with the fill, failure and
 * network helpers, and runs the queue last. While a full-screen ad is on the stage, its events
 * come straight from the handlers passed to Present, and closing it returns the unit to Idle.
 * Loading needs initialisation to have completed, which in turn needs a well-formed key set
 * beforehand.
 */
#include "platform/ads/MediationSdk.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/log/Log.h"

namespace platform {
namespace {

constexpr std::size_t kSdkKeyLength = 86;

bool ValidSdkKey(std::string_view key) {
  return key.size() == kSdkKeyLength && std::all_of(key.begin(), key.end(), [](char c) {
           // isalnum is undefined for negative values, which a plain char can hold, so the cast
           // has to stay.
           return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_';
         });
}

const char* FormatName(bool rewarded) {
  return rewarded ? "REWARDED" : "INTER";
}

}  // namespace

MediationSdk::MediationSdk(AdStage& stage, const AdNetworkSettings& settings)
    : stage_(stage), settings_(settings), random_(settings.seed) {}

// Only the random draws restart; the turns through network names and failure codes carry on from
// where they were.
void MediationSdk::Reseed() {
  random_.seed(settings_.seed);
}

void MediationSdk::SetSdkKey(std::string_view key) {
  sdkKey_ = key;
}

void MediationSdk::Initialize(std::function<void(const Configuration&)> done) {
  if (initialized_) {
    // Even when the answer is already known it goes through the queue, so the caller gets it from
    // Step and never from inside this call.
    Defer([this, done = std::move(done)] {
      if (done) done(configuration_);
    });
    return;
  }
  if (!ValidSdkKey(sdkKey_)) {
    engine::Log::Error(
        "Ad network: the SDK key is missing or malformed (86 letters, digits, '-' or '_'); "
        "the SDK stays uninitialised and serves no ads.");
    return;
  }
  initDone_ = std::move(done);
  // A call made while initialisation is running does not restart the countdown.
  if (!initializing_) {
    initializing_ = true;
    initTimer_ = settings_.initLatency;
  }
}

std::map<std::string, MediationSdk::FullScreenUnit, std::less<>>& MediationSdk::Units(Format format) {
  return format == Format::Rewarded ? rewarded_ : interstitials_;
}
const std::map<std::string, MediationSdk::FullScreenUnit, std::less<>>& MediationSdk::Units(
    Format format) const {
  return format == Format::Rewarded ? rewarded_ : interstitials_;
}
MediationSdk::FullScreenEvents& MediationSdk::Events(Format format) {
  return format == Format::Rewarded ? rewardedEvents : interstitialEvents;
}

void MediationSdk::LoadInterstitial(const std::string& adUnitId) {
  Load(Format::Interstitial, adUnitId);
}
bool MediationSdk::IsInterstitialReady(const std::string& adUnitId) const {
  return Ready(Format::Interstitial, adUnitId);
}
void MediationSdk::ShowInterstitial(const std::string& adUnitId, const std::string& placement) {
  Show(Format::Interstitial, adUnitId, placement);
}
void MediationSdk::LoadRewardedAd(const std::string& adUnitId) {
  Load(Format::Rewarded, adUnitId);
}
bool MediationSdk::IsRewardedAdReady(const std::string& adUnitId) const {
  return Ready(Format::Rewarded, adUnitId);
}
void MediationSdk::ShowRewardedAd(const std::string& adUnitId, const std::string& placement) {
  Show(Format::Rewarded, adUnitId, placement);
}

// Looks up with find because operator[] would create a unit for each id merely asked about.
bool MediationSdk::Ready(Format format, const std::string& adUnitId) const {
  const auto& units = Units(format);
  const auto it = units.find(adUnitId);
  return it != units.end() && it->second.state == UnitState::Ready;
}

void MediationSdk::Load(Format format, const std::string& adUnitId) {
  FullScreenEvents& events = Events(format);
  // The events object is a member, so capturing it by reference means the callback set at delivery
  // time is the one used. The id is copied because the caller's string may be gone by then.
  const auto fail = [this, &events, adUnitId](AdErrorCode code, std::string message) {
    Defer([&events, adUnitId, error = AdError{code, std::move(message)}] {
      if (events.onLoadFailed) events.onLoadFailed(adUnitId, error);
    });
  };
  if (!initialized_) return fail(AdErrorCode::NotInitialized, "The SDK is not initialised yet");
  if (adUnitId.empty()) return fail(AdErrorCode::InvalidAdUnitId, "No ad unit id given");
  FullScreenUnit& unit = Units(format)[adUnitId];
  // A unit that is loading, ready or showing ignores the request without a report. It returns to
  // Idle when a load fails, the ad fails to render or the ad closes.
  if (unit.state != UnitState::Idle) return;
  unit.state = UnitState::Loading;
  unit.timer = (format == Format::Rewarded ? settings_.rewarded : settings_.interstitial).loadLatency;
}

// Step calls this once the load timer has run out. The state changes before the report is queued,
// so an onLoaded callback finds the unit ready to show and an onLoadFailed callback can load
// again.
void MediationSdk::FinishLoad(Format format, const std::string& adUnitId, FullScreenUnit& unit) {
  const bool rewarded = format == Format::Rewarded;
  const AdFormatTuning& tuning = rewarded ? settings_.rewarded : settings_.interstitial;
  FullScreenEvents& events = Events(format);
  if (!Fills(tuning)) {
    unit.state = UnitState::Idle;
    // Each format walks the failure codes with its own counter: 0 for interstitials, 1 for
    // rewarded videos, 2 for banners.
    Defer([&events, adUnitId, error = NextFailure(tuning, failures_[rewarded ? 1 : 0])] {
      if (events.onLoadFailed) events.onLoadFailed(adUnitId, error);
    });
    return;
  }
  unit.state = UnitState::Ready;
  unit.info = AdInfo{adUnitId, FormatName(rewarded), NextNetwork(), "", tuning.revenue};
  Defer([&events, adUnitId, info = unit.info] {
    if (events.onLoaded) events.onLoaded(adUnitId, info);
  });
}

// Refusals are checked in order: no ready ad, stage busy, failed render. A busy stage leaves the
// unit Ready, so the same ad can be shown later, while a failed render uses it up.
void MediationSdk::Show(Format format, const std::string& adUnitId, const std::string& placement) {
  FullScreenEvents& events = Events(format);
  const auto fail = [this, &events, adUnitId](AdErrorCode code, std::string message, AdInfo info) {
    Defer([&events, adUnitId, error = AdError{code, std::move(message)}, info = std::move(info)] {
      if (events.onDisplayFailed) events.onDisplayFailed(adUnitId, error, info);
    });
  };
  auto& units = Units(format);
  const auto it = units.find(adUnitId);
  if (it == units.end() || it->second.state != UnitState::Ready) {
    return fail(AdErrorCode::AdNotReady, "No loaded ad to show", AdInfo{adUnitId, "", "", placement, 0});
  }
  FullScreenUnit& unit = it->second;
  // Set before the remaining checks so that their failure reports carry the placement too.
  unit.info.placement = placement;
  if (stage_.fullScreenBusy())
    return fail(AdErrorCode::AdAlreadyShowing, "Another ad is on screen", unit.info);
  const bool rewarded = format == Format::Rewarded;
  const AdFormatTuning& tuning = rewarded ? settings_.rewarded : settings_.interstitial;
  // With a rate of 0.25, a draw of 0.1 fails and 0.6 goes on. A rate of 0 skips the draw and
  // leaves the random sequence untouched.
  if (tuning.displayFailRate > 0 &&
      std::uniform_real_distribution<float>(0, 1)(random_) < tuning.displayFailRate) {
    unit.state = UnitState::Idle;
    return fail(AdErrorCode::InternalError, "The ad failed to render", unit.info);
  }
  unit.state = UnitState::Showing;
  FullScreenAdState state;
  state.kind = rewarded ? FullScreenAdKind::Rewarded : FullScreenAdKind::Interstitial;
  state.adUnitId = adUnitId;
  state.networkName = unit.info.networkName;
  // A rewarded video can be closed at once, and its length decides the reward. An interstitial has
  // length 0, so its Progress() is 1 from the start and only closeAfter holds it open.
  state.closeAfter = rewarded ? 0 : settings_.interstitialCloseAfter;
  state.length = rewarded ? settings_.rewardedLength : 0;

  // The unit may be looked up again by id only: the map may grow while the ad is on screen.
  FullScreenAdHandlers handlers;
  // The handlers keep their own copy, so later changes to the unit do not alter what is reported
  // for this ad.
  const AdInfo info = unit.info;
  handlers.onShown = [&events, adUnitId, info] {
    if (events.onDisplayed) events.onDisplayed(adUnitId, info);
    if (events.onRevenuePaid) events.onRevenuePaid(adUnitId, info);
  };
  handlers.onReward = [&events, adUnitId, info] {
    if (events.onRewardReceived) events.onRewardReceived(adUnitId, AdReward{}, info);
  };
  handlers.onClicked = [&events, adUnitId, info] {
    if (events.onClicked) events.onClicked(adUnitId, info);
  };
  handlers.onClosed = [this, format, &events, adUnitId, info] {
    auto& all = Units(format);
    // The unit becomes Idle before onHidden runs, so game code can load the next ad from inside
    // that callback.
    if (auto found = all.find(adUnitId); found != all.end() && found->second.state == UnitState::Showing) {
      found->second.state = UnitState::Idle;
    }
    if (events.onHidden) events.onHidden(adUnitId, info);
  };
  stage_.Present(std::move(state), std::move(handlers));
}

// A repeated call for the same id keeps the existing creative and does not restart a load in
// progress.
void MediationSdk::CreateBanner(const std::string& adUnitId, BannerPosition position) {
  if (!initialized_ || adUnitId.empty()) {
    const AdError error = adUnitId.empty()
                              ? AdError{AdErrorCode::InvalidAdUnitId, "No ad unit id given"}
                              : AdError{AdErrorCode::NotInitialized, "The SDK is not initialised yet"};
    Defer([this, adUnitId, error] {
      if (bannerEvents.onLoadFailed) bannerEvents.onLoadFailed(adUnitId, error);
    });
    return;
  }
  Banner& banner = banners_[adUnitId];
  banner.view.adUnitId = adUnitId;
  banner.view.position = position;
  if (!banner.loading && !banner.loaded) {
    banner.loading = true;
    banner.loadTimer = settings_.banner.loadLatency;
  }
}

// Before the load finishes this only records the wish; StepBanner puts the banner on the stage
// when the creative arrives.
void MediationSdk::ShowBanner(const std::string& adUnitId) {
  const auto it = banners_.find(adUnitId);
  if (it == banners_.end()) return;
  it->second.visible = true;
  PutBannerOnStage(adUnitId, it->second);
}

void MediationSdk::HideBanner(const std::string& adUnitId) {
  const auto it = banners_.find(adUnitId);
  if (it == banners_.end()) return;
  it->second.visible = false;
  // The stage is touched only if this banner is the one on it, so hiding one unit leaves another
  // unit's banner in place.
  if (bannerOnStage_ == adUnitId) {
    bannerOnStage_.clear();
    stage_.HideBanner();
  }
}

void MediationSdk::UpdateBannerPosition(const std::string& adUnitId, BannerPosition position) {
  const auto it = banners_.find(adUnitId);
  if (it == banners_.end()) return;
  it->second.view.position = position;
  // For a hidden or unloaded banner this does nothing, and the stored position applies once it is
  // put on the stage.
  PutBannerOnStage(adUnitId, it->second);
}

void MediationSdk::SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color) {
  const auto it = banners_.find(adUnitId);
  if (it == banners_.end()) return;
  it->second.view.backgroundColor = color;
  PutBannerOnStage(adUnitId, it->second);
}

void MediationSdk::DestroyBanner(const std::string& adUnitId) {
  // Must precede the erase, because HideBanner finds the banner by its map entry and returns early
  // without one.
  HideBanner(adUnitId);
  banners_.erase(adUnitId);
}

bool MediationSdk::IsBannerShowing(const std::string& adUnitId) const {
  // bannerOnStage_ is empty while no banner is up, so an empty id would match without the second
  // test.
  return bannerOnStage_ == adUnitId && !adUnitId.empty();
}

// Hands the current view to the stage, for a first showing as well as for a changed position,
// colour or creative. bannerOnStage_ remembers just one id, that of the banner put there last.
void MediationSdk::PutBannerOnStage(const std::string& adUnitId, Banner& banner) {
  if (!banner.visible || !banner.loaded) return;
  bannerOnStage_ = adUnitId;
  stage_.ShowBanner(
      banner.view,
      [this, adUnitId] {
        const auto it = banners_.find(adUnitId);
        if (it == banners_.end()) return;
        // Copied because onClicked may destroy the banner, and onExpanded still needs the info
        // afterwards.
        const AdInfo info = it->second.info;
        if (bannerEvents.onClicked) bannerEvents.onClicked(adUnitId, info);
        if (bannerEvents.onExpanded) bannerEvents.onExpanded(adUnitId, info);
      },
      [this, adUnitId] {
        const auto it = banners_.find(adUnitId);
        // A banner destroyed while its landing page was open still reports the collapse, with only
        // its id and format filled in.
        const AdInfo info = it != banners_.end() ? it->second.info : AdInfo{adUnitId, "BANNER", "", "", 0};
        if (bannerEvents.onCollapsed) bannerEvents.onCollapsed(adUnitId, info);
      });
  if (!banner.paid) {
    // A new creative on screen is one paid impression; showing the same one again is not.
    banner.paid = true;
    const AdInfo info = banner.info;
    Defer([this, adUnitId, info] {
      if (bannerEvents.onRevenuePaid) bannerEvents.onRevenuePaid(adUnitId, info);
    });
  }
}

// A banner alternates between two countdowns: loadTimer while loading, refreshTimer otherwise.
// With a refresh of 30 and a load latency of 1, a visible banner gets a new creative about every
// 31 seconds.
void MediationSdk::StepBanner(const std::string& adUnitId, Banner& banner, float realDelta) {
  if (banner.loading) {
    banner.loadTimer -= realDelta;
    if (banner.loadTimer > 0) return;
    banner.loading = false;
    // Set before the fill is decided, so a failed load also waits this long before it is tried
    // again.
    banner.refreshTimer = settings_.bannerRefresh;
    // A failed refresh leaves loaded as it was, so an earlier creative stays in use.
    if (!Fills(settings_.banner)) {
      Defer([this, adUnitId, error = NextFailure(settings_.banner, failures_[2])] {
        if (bannerEvents.onLoadFailed) bannerEvents.onLoadFailed(adUnitId, error);
      });
      return;
    }
    banner.loaded = true;
    banner.paid = false;
    banner.view.networkName = NextNetwork();
    banner.view.creative = ++creatives_;
    banner.info = AdInfo{adUnitId, "BANNER", banner.view.networkName, "", settings_.banner.revenue};
    // Queued before PutBannerOnStage queues the revenue report, so game code hears of the load
    // first.
    Defer([this, adUnitId, info = banner.info] {
      if (bannerEvents.onLoaded) bannerEvents.onLoaded(adUnitId, info);
    });
    PutBannerOnStage(adUnitId, banner);
    return;
  }
  // The network refreshes a banner on screen by itself, and retries a failed one the same way.
  if (settings_.bannerRefresh <= 0 || (banner.loaded && !banner.visible)) return;
  banner.refreshTimer -= realDelta;
  if (banner.refreshTimer > 0) return;
  banner.loading = true;
  banner.loadTimer = settings_.banner.loadLatency;
}

// Rates at or beyond 0 and 1 are settled without a draw, so they do not advance the random
// sequence.
bool MediationSdk::Fills(const AdFormatTuning& tuning) {
  if (tuning.fillRate >= 1) return true;
  if (tuning.fillRate <= 0) return false;
  return std::uniform_real_distribution<float>(0, 1)(random_) < tuning.fillRate;
}

// Cycles through the configured codes: with three of them, successive failures use indexes 0, 1,
// 2, 0, 1. An empty list gives NoFill and leaves the counter alone.
AdError MediationSdk::NextFailure(const AdFormatTuning& tuning, std::uint32_t& counter) {
  const AdErrorCode code = tuning.failureCodes.empty()
                               ? AdErrorCode::NoFill
                               : tuning.failureCodes[counter++ % tuning.failureCodes.size()];
  return AdError{code, code == AdErrorCode::NoFill ? "No ad to show" : "The ad request failed"};
}

const std::string& MediationSdk::NextNetwork() {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string kFallback = "Quimo Test Network";
  if (settings_.networkNames.empty()) return kFallback;
  return settings_.networkNames[networkTurn_++ % settings_.networkNames.size()];
}

void MediationSdk::Step(float realDelta) {
  if (initializing_) {
    initTimer_ -= realDelta;
    if (initTimer_ <= 0) {
      initializing_ = false;
      initialized_ = true;
      configuration_.countryCode = settings_.countryCode;
      // Queued before the swap below, so the callback runs in this same step. The exchange leaves
      // initDone_ empty.
      Defer([this, done = std::exchange(initDone_, nullptr)] {
        if (done) done(configuration_);
      });
    }
  }
  for (Format format : {Format::Interstitial, Format::Rewarded}) {
    for (auto& [id, unit] : Units(format)) {
      if (unit.state != UnitState::Loading) continue;
      unit.timer -= realDelta;
      // FinishLoad only queues its reports, so no game callback can change the map while this loop
      // walks it.
      if (unit.timer <= 0) FinishLoad(format, id, unit);
    }
  }
  for (auto& [id, banner] : banners_) StepBanner(id, banner, realDelta);

  // Reports run after the bookkeeping, in the order they arose (those of calls made since the last
  // step first), so game code they call may load, show or destroy anything. Reports of calls made
  // from inside them wait for the next step.
  running_.swap(deferred_);
  // Callbacks append to deferred_, never to the vector being walked, whose iterators a
  // reallocation would invalidate.
  for (auto& call : running_) call();
  running_.clear();
}

}  // namespace platform
