/*
 * Loads a JSON object from an HTTP address or a file and lays it over the defaults once it is
 * activated. Control goes from Fetch through StartTransfer to Load on the task thread, then
 * through the main thread queue to Finish and Complete, which answers the waiting callers. Load
 * uses only settings_ and the atomic abort_ and returns its result by value, so the other members
 * stay on the main thread and need no lock.
 */
#include "platform/analytics/RemoteConfig.h"

#include <fstream>
#include <iterator>
#include <utility>

#include "engine/log/Log.h"
#include "platform/analytics/MainThreadQueue.h"
#include "platform/analytics/ServiceClock.h"
#include "platform/analytics/TaskThread.h"

namespace platform {
namespace {

// 4 << 20 is 4194304 bytes; a file of exactly that size is still accepted.
constexpr std::size_t kMaxFileBytes = 4 << 20;

// The match is case-sensitive, and Load takes any other non-empty address for a local file.
bool IsHttp(const std::string& address) {
  return address.starts_with("http://") || address.starts_with("https://");
}

}  // namespace

RemoteConfig::RemoteConfig(RemoteConfigSettings settings, ServiceClock& clock, MainThreadQueue& mainThread,
                           TaskThread& tasks)
    : settings_(std::move(settings)), clock_(clock), mainThread_(mainThread), tasks_(tasks) {}

void RemoteConfig::SetDefaults(RemoteValues defaults, std::function<void()> done) {
  defaults_ = std::move(defaults);
  Rebuild();
  mainThread_.Post(std::move(done));
}

void RemoteConfig::Fetch(std::int64_t cacheExpirationMillis, std::function<void(FetchOutcome)> done) {
  const std::int64_t now = clock_.WallMillis();
  // A fetch time of 0 means none has succeeded yet. With an expiry of 60000 and a fetch at
  // 1000000, a call at 1059999 is answered without a transfer and one at 1060000 is not.
  if (cacheExpirationMillis > 0 && info_.fetchTimeMillis > 0 &&
      now - info_.fetchTimeMillis < cacheExpirationMillis) {
    mainThread_.Post([done = std::move(done)] { done(FetchOutcome::Completed); });
    return;
  }
  // Checked only while no transfer runs, so a caller joining one cannot overwrite its Pending
  // status.
  if (!inFlight_ && now < info_.throttledEndTimeMillis) {
    info_.lastFetchStatus = LastFetchStatus::Failure;
    info_.lastFetchFailureReason = FetchFailureReason::Throttled;
    mainThread_.Post([done = std::move(done)] { done(FetchOutcome::Faulted); });
    return;
  }
  // Queued before the test below, so a call made during a transfer gets that transfer's answer.
  waiting_.push_back(std::move(done));
  if (inFlight_) return;
  inFlight_ = true;
  info_.lastFetchStatus = LastFetchStatus::Pending;
  StartTransfer();
}

void RemoteConfig::FetchAndActivate(std::function<void(FetchOutcome, bool)> done) {
  // The 0 skips the age test but not the throttle. When two such calls share a transfer, only the
  // first learns that values were activated, because ActivateNow uses them up.
  Fetch(0, [this, done = std::move(done)](FetchOutcome outcome) {
    const bool activated = outcome == FetchOutcome::Completed && ActivateNow();
    done(outcome, activated);
  });
}

void RemoteConfig::Activate(std::function<void(bool)> done) {
  // Activation happens at the drain, so values that arrive between this call and the drain are
  // included.
  mainThread_.Post([this, done = std::move(done)] { done(ActivateNow()); });
}

bool RemoteConfig::ActivateNow() {
  // A flag rather than a test for emptiness: a fetched {} is a valid answer that removes all
  // active values.
  if (!hasFetched_) return false;
  // Replaces the active set instead of merging, so a key missing from the new object falls back to
  // its default.
  active_ = std::move(fetched_);
  fetched_.clear();
  hasFetched_ = false;
  Rebuild();
  return true;
}

void RemoteConfig::Rebuild() {
  // Defaults go in first so that active values win: defaults a=1, b=2 with active b=3 give a=1,
  // b=3.
  all_ = defaults_;
  for (const auto& [key, value] : active_) all_[key] = value;
}

void RemoteConfig::StartTransfer() {
  // The platform joins the task thread and clears the main queue before this object goes.
  tasks_.Post([this] {
    FetchResult result = Load();
    // Shared members change only in Finish, back on the main thread. The lambda is mutable so that
    // the captured result can be moved out.
    mainThread_.Post([this, result = std::move(result)]() mutable { Finish(std::move(result)); });
  });
}

RemoteConfig::FetchResult RemoteConfig::Load() const {
  FetchResult result;
  const std::string& address = settings_.address;
  std::string body;
  if (address.empty()) {
    result.error = "no remote configuration address is set";
    return result;
  }
  if (IsHttp(address)) {
    const HttpResponse response = HttpClient(settings_.timeouts, &abort_).Get(address);
    if (!response.reached) {
      // Tells a transfer stopped by Cancel from a plain network failure such as a timeout.
      result.canceled = abort_.load();
      result.error = address + ": " + response.error;
      return result;
    }
    if (response.status == 429) {
      result.throttled = true;
      result.retryAfterSeconds = response.retryAfterSeconds.value_or(settings_.defaultThrottleSeconds);
      result.error = address + ": HTTP 429";
      return result;
    }
    if (!response.Ok()) {
      result.error = address + ": HTTP " + std::to_string(response.status);
      return result;
    }
    body = response.body;
  } else {
    const std::string path = address.starts_with("file://") ? address.substr(7) : address;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
      result.error = "cannot read " + path;
      return result;
    }
    body.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (body.size() > kMaxFileBytes) {
      result.error = path + " is larger than " + std::to_string(kMaxFileBytes) + " bytes";
      return result;
    }
  }
  // The false turns parse exceptions off; malformed text gives a discarded value instead.
  const nlohmann::json document = nlohmann::json::parse(body, nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    result.error = address + ": not a JSON object";
    return result;
  }
  for (const auto& [key, value] : document.items()) result.values.emplace(key, RemoteValue(value));
  return result;
}

void RemoteConfig::Finish(FetchResult result) {
  // Cleared before the callbacks run, so that one of them can start a new fetch.
  inFlight_ = false;
  FetchOutcome outcome = FetchOutcome::Faulted;
  info_.lastError = result.error;
  // Canceled and throttled results carry an error text too, so both must be tested before the
  // general error case.
  if (result.canceled) {
    info_.lastFetchStatus = LastFetchStatus::Failure;
    info_.lastFetchFailureReason = FetchFailureReason::Error;
    outcome = FetchOutcome::Canceled;
  } else if (result.throttled) {
    info_.lastFetchStatus = LastFetchStatus::Failure;
    info_.lastFetchFailureReason = FetchFailureReason::Throttled;
    // A wait of 120 seconds adds 120000 ms. The cast comes before the multiplication because long
    // may have only 32 bits.
    info_.throttledEndTimeMillis =
        clock_.WallMillis() + static_cast<std::int64_t>(result.retryAfterSeconds) * 1000;
  } else if (!result.error.empty()) {
    info_.lastFetchStatus = LastFetchStatus::Failure;
    info_.lastFetchFailureReason = FetchFailureReason::Error;
  } else {
    // Replaces earlier values not yet activated. The failure branches leave those values and the
    // fetch time alone.
    fetched_ = std::move(result.values);
    hasFetched_ = true;
    info_.lastFetchStatus = LastFetchStatus::Success;
    info_.lastFetchFailureReason = FetchFailureReason::None;
    info_.fetchTimeMillis = clock_.WallMillis();
    outcome = FetchOutcome::Completed;
  }
  if (!result.error.empty()) engine::Log::Warning("remote config: " + result.error);
  Complete(outcome);
}

void RemoteConfig::Complete(FetchOutcome outcome) {
  std::vector<std::function<void(FetchOutcome)>> waiting;
  // Emptied first because a callback may call Fetch, which appends to waiting_ and would upset a
  // loop over it; such a call waits for the next transfer.
  waiting.swap(waiting_);
  for (auto& done : waiting) done(outcome);
}

}  // namespace platform
