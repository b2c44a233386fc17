/*
 * Reads the system's wall and steady clocks and formats wall times in UTC; the clock object has no
 * fields, so threads share it without a lock.
 */
#include "platform/analytics/ServiceClock.h"

#include <chrono>
#include <ctime>

namespace platform {
namespace {

class SystemServiceClock final : public ServiceClock {
 public:
  std::int64_t WallMillis() const override {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  }
  std::int64_t SteadyMillis() const override {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  }
};

}  // namespace

std::string FormatWallTime(std::int64_t wallMillis) {
  // Whole seconds only: 1999 ms becomes second 1.
  const std::time_t seconds = static_cast<std::time_t>(wallMillis / 1000);
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  char text[32];
  const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &parts);
  return std::string(text, length);
}

ServiceClock& ServiceClock::System() {
  // Built on the first call; C++ guarantees that concurrent first calls construct it once.
  static SystemServiceClock clock;
  return clock;
}

}  // namespace platform
