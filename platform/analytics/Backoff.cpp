/*
 * Turns a run of consecutive failures into the time of the next attempt.
 */
#include "platform/analytics/Backoff.h"

#include <algorithm>

namespace platform {

std::int64_t Backoff::Fail(std::int64_t nowMillis, std::optional<long> retryAfterSeconds) {
  ++failures_;
  std::int64_t wait = firstMillis_;
  // With first 1000 and maximum 5000, the fourth failure doubles to 8000 and is clamped to 5000.
  for (int i = 1; i < failures_ && wait < maxMillis_; ++i) wait *= 2;
  if (retryAfterSeconds) wait = static_cast<std::int64_t>(*retryAfterSeconds) * 1000;
  return nowMillis + std::clamp<std::int64_t>(wait, 0, maxMillis_);
}

}  // namespace platform
