#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/analytics/HttpClient.h"
#include "platform/analytics/RemoteValue.h"

namespace platform {

class MainThreadQueue;
class ServiceClock;
class TaskThread;

/// How a fetch call ended.
enum class FetchOutcome { Completed, Faulted, Canceled };
/// The state of the most recent fetch, as Info() reports it.
enum class LastFetchStatus { NoFetchYet, Success, Failure, Pending };
enum class FetchFailureReason { None, Throttled, Error };

struct RemoteConfigInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::NoFetchYet;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::None;
  std::int64_t fetchTimeMillis = 0;         // wall time of the last successful fetch; 0 before one
  std::int64_t throttledEndTimeMillis = 0;  // wall time until which fetching is throttled
  std::string lastError;                    // why the last fetch failed
};

struct RemoteConfigSettings {
  /// "http://..." or "https://..." (GET, a JSON object), or a local file ("file:///path" or a path)
  /// holding the same object. Empty: every fetch fails.
  std::string address;
  HttpTimeouts timeouts;
  /// Wait after a "429 Too Many Requests" that names none, in seconds.
  long defaultThrottleSeconds = 60;
};

/// Remote configuration as a client of a configuration address. Values come in three layers:
/// defaults (SetDefaults), fetched (Fetch, held back until Activate) and active (what AllValues
/// returns, over the defaults). The transfer runs on the task thread; every completion runs on the
/// main thread through the MainThreadQueue, never inside the call that started it. Fetches started
/// while one runs share its answer. Main thread only.
class RemoteConfig {
 public:
  RemoteConfig(RemoteConfigSettings settings, ServiceClock& clock, MainThreadQueue& mainThread,
               TaskThread& tasks);
  RemoteConfig(const RemoteConfig&) = delete;
  RemoteConfig& operator=(const RemoteConfig&) = delete;

  void SetDefaults(RemoteValues defaults, std::function<void()> done);
  /// Fetches unless the last successful fetch is younger than `cacheExpirationMillis` (0: always
  /// fetch). A server answering 429 throttles fetches until the time it names; a fetch during that
  /// time fails at once as throttled.
  void Fetch(std::int64_t cacheExpirationMillis, std::function<void(FetchOutcome)> done);
  /// Fetch (always fresh), then Activate when it completed; `done` learns both.
  void FetchAndActivate(std::function<void(FetchOutcome, bool activated)> done);
  /// Makes the fetched values active; `done` learns whether there were fetched values to activate.
  void Activate(std::function<void(bool activated)> done);

  /// Makes a running transfer give up; its callers learn Canceled (shutdown).
  void Cancel() { abort_ = true; }

  RemoteConfigInfo Info() const { return info_; }
  /// The active values over the defaults.
  const RemoteValues& AllValues() const { return all_; }

 private:
  struct FetchResult {
    bool canceled = false;
    bool throttled = false;
    long retryAfterSeconds = 0;
    std::string error;
    RemoteValues values;
  };

  FetchResult Load() const;
  void StartTransfer();
  void Finish(FetchResult result);
  void Complete(FetchOutcome outcome);
  bool ActivateNow();
  void Rebuild();

  RemoteConfigSettings settings_;
  ServiceClock& clock_;
  MainThreadQueue& mainThread_;
  TaskThread& tasks_;
  RemoteConfigInfo info_;
  RemoteValues defaults_;
  RemoteValues fetched_;
  RemoteValues active_;
  RemoteValues all_;
  bool hasFetched_ = false;
  bool inFlight_ = false;
  std::vector<std::function<void(FetchOutcome)>> waiting_;
  std::atomic<bool> abort_{false};
};

}  // namespace platform
