#pragma once
#include <cstdint>
#include <optional>

namespace platform {

/// The wait before the next upload attempt after consecutive failures: first `firstMillis`, then
/// doubling, never above `maxMillis`. A server that names its own wait (Retry-After) is obeyed, up
/// to `maxMillis` as well.
class Backoff {
 public:
  Backoff(std::int64_t firstMillis, std::int64_t maxMillis)
      : firstMillis_(firstMillis), maxMillis_(maxMillis) {}

  /// Records a failure at `nowMillis`; returns when to try again.
  std::int64_t Fail(std::int64_t nowMillis, std::optional<long> retryAfterSeconds = std::nullopt);
  void Succeed() { failures_ = 0; }
  int failures() const { return failures_; }

 private:
  std::int64_t firstMillis_;
  std::int64_t maxMillis_;
  int failures_ = 0;
};

}  // namespace platform
