#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/analytics/HttpClient.h"

namespace platform {

/// How an event stream batches, retries and bounds its uploads.
struct UploadTuning {
  /// Most events kept for upload while offline; beyond it the oldest are dropped (and counted).
  std::size_t maxQueuedEvents = 10000;
  std::size_t batchSize = 50;
  /// How long a partial batch waits for more events before it goes anyway.
  std::int64_t flushDelayMillis = 5000;
  /// The first wait after a failed upload; each further failure doubles it, up to maxRetryMillis.
  std::int64_t firstRetryMillis = 2000;
  std::int64_t maxRetryMillis = 5 * 60 * 1000;
  HttpTimeouts timeouts;
};

}  // namespace platform
