/*
 * Simulates the app-open SDK: requests become timers or queued callbacks, and Step counts them
 * down and delivers the answers. Initialisation must complete before Load accepts a request. A
 * successful load hands out a shared AppOpenAd, whose Show goes through the stage. Callbacks pass
 * through Defer and run at the end of Step, while a shown ad's open and close handlers are run by
 * the stage.
 */
#include "platform/ads/AppOpenSdk.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "engine/log/Log.h"

namespace platform {
namespace {

bool Digits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
  });
}

bool IsGuid(std::string_view id) {
  if (id.size() != 36) return false;
  for (std::size_t i = 0; i < id.size(); ++i) {
    // These are the dash positions of the 8-4-4-4-12 grouping; the other 32 characters must be
    // hexadecimal digits.
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? id[i] != '-' : std::isxdigit(static_cast<unsigned char>(id[i])) == 0) return false;
  }
  return true;
}

}  // namespace

AppOpenSdk::AppOpenSdk(AdStage& stage, const AdNetworkSettings& settings)
    : stage_(stage), settings_(settings), random_(settings.seed ^ 0x9e3779b9u) {}

void AppOpenSdk::Reseed() {
  // Uses the same expression as the constructor, so an unchanged seed replays the same draws.
  random_.seed(settings_.seed ^ 0x9e3779b9u);
}

bool AppOpenSdk::ValidAdUnitId(std::string_view id) {
  constexpr std::string_view kPublisher = "ca-app-pub-";
  // The 38 characters are the 11 of the prefix, 16 digits, a slash and 10 digits. With the total
  // fixed, finding the slash at index 16 of the rest also fixes the length of the last group.
  if (id.size() != 38 || id.substr(0, kPublisher.size()) != kPublisher) return false;
  const std::string_view rest = id.substr(kPublisher.size());
  const auto slash = rest.find('/');
  return slash == 16 && Digits(rest.substr(0, slash)) && Digits(rest.substr(slash + 1));
}

void AppOpenSdk::Initialize(std::function<void()> done) {
  if (initialized_) {
    Defer(std::move(done));
    return;
  }
  initDone_.push_back(std::move(done));
  // Callers that arrive while initialisation is running join the list without restarting the
  // timer.
  if (!initializing_) {
    initializing_ = true;
    initTimer_ = settings_.initLatency;
  }
}

void AppOpenSdk::SetTestDeviceIds(const std::vector<std::string>& ids) {
  testDevices_.clear();
  for (const std::string& id : ids) {
    if (IsGuid(id)) {
      testDevices_.push_back(id);
    } else {
      engine::Log::Warning("App-open ads: \"" + id + "\" is not a device id (36-character GUID); ignored.");
    }
  }
}

void AppOpenSdk::Load(const std::string& adUnitId, ScreenOrientation, LoadDone done) {
  const auto fail = [this, &done](AdErrorCode code, std::string message) {
    // The error is stored in the queued call, so the pointer given to done is valid only during
    // that callback.
    Defer([done = std::move(done), error = AdError{code, std::move(message)}] {
      if (done) done(nullptr, &error);
    });
  };
  if (!initialized_) return fail(AdErrorCode::NotInitialized, "The SDK is not initialised yet");
  if (!ValidAdUnitId(adUnitId)) return fail(AdErrorCode::InvalidAdUnitId, "Invalid ad unit id: " + adUnitId);
  // The latency is fixed now, but fill rate, revenue and network are read when the timer ends.
  loads_.push_back(PendingLoad{adUnitId, settings_.appOpen.loadLatency, std::move(done)});
}

void AppOpenSdk::Show(AppOpenAd& ad) {
  // The handlers hold only a weak reference, so a running ad does not keep its object alive, and
  // each one checks that it still exists.
  const std::weak_ptr<AppOpenAd> weak = ad.self_;
  const auto fail = [this, weak](AdErrorCode code, std::string message) {
    Defer([weak, error = AdError{code, std::move(message)}] {
      if (auto alive = weak.lock(); alive && alive->OnAdFullScreenContentFailed)
        alive->OnAdFullScreenContentFailed(error);
    });
  };
  if (ad.shown_) return fail(AdErrorCode::AdNotReady, "The ad was already shown");
  if (stage_.fullScreenBusy()) return fail(AdErrorCode::AdAlreadyShowing, "Another ad is on screen");
  const AdFormatTuning& tuning = settings_.appOpen;
  // With a rate of 0 no number is drawn, which leaves the random sequence for later loads
  // untouched.
  if (tuning.displayFailRate > 0 &&
      std::uniform_real_distribution<float>(0, 1)(random_) < tuning.displayFailRate) {
    ad.shown_ = true;
    return fail(AdErrorCode::InternalError, "The ad failed to render");
  }
  ad.shown_ = true;
  FullScreenAdState state;
  state.kind = FullScreenAdKind::AppOpen;
  state.adUnitId = ad.adUnitId_;
  state.networkName = ad.networkName_;
  FullScreenAdHandlers handlers;
  handlers.onShown = [weak] {
    auto alive = weak.lock();
    if (!alive) return;
    if (alive->OnAdFullScreenContentOpened) alive->OnAdFullScreenContentOpened();
    if (alive->OnAdImpressionRecorded) alive->OnAdImpressionRecorded();
    if (alive->OnAdPaid) alive->OnAdPaid(AdValue{"USD", alive->valueMicros_});
  };
  handlers.onClosed = [weak] {
    if (auto alive = weak.lock(); alive && alive->OnAdFullScreenContentClosed)
      alive->OnAdFullScreenContentClosed();
  };
  stage_.Present(std::move(state), std::move(handlers));
}

void AppOpenSdk::Step(float realDelta) {
  if (initializing_) {
    initTimer_ -= realDelta;
    if (initTimer_ <= 0) {
      initializing_ = false;
      initialized_ = true;
      for (auto& done : initDone_) Defer(std::move(done));
      initDone_.clear();
    }
  }
  for (std::size_t i = 0; i < loads_.size();) {
    PendingLoad& load = loads_[i];
    load.timer -= realDelta;
    if (load.timer > 0) {
      ++i;
      continue;
    }
    const AdFormatTuning& tuning = settings_.appOpen;
    // Rates of 1 and 0 are decided without a draw. Otherwise a draw from 0 up to 1 is compared: at
    // 0.3, 0.29 fills and 0.30 or more does not.
    const bool fills = tuning.fillRate >= 1 || (tuning.fillRate > 0 && std::uniform_real_distribution<float>(
                                                                           0, 1)(random_) < tuning.fillRate);
    if (fills) {
      // With two names the turns give index 0, 1, 0 and so on. Without names the ad unit id stands
      // in, which also avoids a modulo by zero.
      const std::string& network =
          settings_.networkNames.empty()
              ? load.adUnitId
              : settings_.networkNames[networkTurn_++ % settings_.networkNames.size()];
      // Dollars become millionths, rounded to the nearest: 0.01 gives 10000.
      auto ad = std::make_shared<AppOpenAd>(*this, load.adUnitId, network,
                                            static_cast<std::int64_t>(std::llround(tuning.revenue * 1e6)));
      // Show needs this link to reach the handlers. It is weak because a shared one would make the
      // ad own itself and never be freed.
      ad->self_ = ad;
      Defer([done = std::move(load.done), ad] {
        if (done) done(ad, nullptr);
      });
    } else {
      const AdErrorCode code = tuning.failureCodes.empty()
                                   ? AdErrorCode::NoFill
                                   : tuning.failureCodes[failures_++ % tuning.failureCodes.size()];
      Defer([done = std::move(load.done),
             error = AdError{code, code == AdErrorCode::NoFill ? "No fill" : "Request failed"}] {
        if (done) done(nullptr, &error);
      });
    }
    // The next load slides into index i, so i is not advanced. The reference load is invalid for
    // this entry from here on.
    loads_.erase(loads_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // Swapping first lets a callback queue further calls without changing the list being walked;
  // those wait for the next step.
  running_.swap(deferred_);
  for (auto& call : running_) call();
  running_.clear();
}

}  // namespace platform
