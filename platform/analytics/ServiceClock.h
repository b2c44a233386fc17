#pragma once
#include <cstdint>
#include <string>

namespace platform {

/// The time the service clients read: wall time for the stamps written into events and logs, and a
/// steady time for upload batching and retry schedules (immune to the user changing the date). Both
/// in milliseconds. Called from worker threads: implementations must be thread-safe.
class ServiceClock {
 public:
  virtual ~ServiceClock() = default;
  /// Milliseconds since 1970-01-01 UTC.
  virtual std::int64_t WallMillis() const = 0;
  /// Milliseconds from an arbitrary fixed origin; never goes back.
  virtual std::int64_t SteadyMillis() const = 0;

  /// The system's clocks; lives for the whole process.
  static ServiceClock& System();
};

/// A wall time as "YYYY-MM-DD hh:mm:ss UTC", for log lines.
std::string FormatWallTime(std::int64_t wallMillis);

}  // namespace platform
