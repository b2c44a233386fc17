#pragma once
#include <atomic>
#include <cstdint>

#include "platform/analytics/ServiceClock.h"

namespace testsupport {

/// A service clock that moves only when the test says so: retries and batching waits are driven
/// by Advance, never by real time.
class FakeServiceClock final : public platform::ServiceClock {
 public:
  std::int64_t WallMillis() const override { return kWallOrigin + offset_.load(); }
  std::int64_t SteadyMillis() const override { return kSteadyOrigin + offset_.load(); }
  void Advance(std::int64_t millis) { offset_ += millis; }

  static constexpr std::int64_t kWallOrigin = 1'766'000'000'000;  // December 2025
  static constexpr std::int64_t kSteadyOrigin = 1'000'000;

 private:
  std::atomic<std::int64_t> offset_{0};
};

}  // namespace testsupport
