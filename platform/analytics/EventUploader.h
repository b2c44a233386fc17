#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/log/Log.h"
#include "platform/analytics/Backoff.h"
#include "platform/analytics/EventQueue.h"
#include "platform/analytics/HttpClient.h"
#include "platform/analytics/UploadTuning.h"

namespace platform {

struct UploadSettings {
  /// The collector's base address (for example http://127.0.0.1:8787); batches go to "<base>/events".
  std::string collectorUrl;
  /// Which record the events belong to ("analytics", "attribution"); sent with every batch.
  std::string stream;
  UploadTuning tuning;
};

/// Counts of what the uploader has done, added up over its life.
struct UploadCounts {
  std::uint64_t sentEvents = 0;
  std::uint64_t sentBatches = 0;
  std::uint64_t failedAttempts = 0;
  std::uint64_t rejectedEvents = 0;  // refused by the collector as malformed: deleted, never retried
};

/// Moves queued events to the collector in batches: POST {"batch": id, "stream": s, "events": [...]}
/// with the batch id also as the Idempotency-Key. A batch is deleted only after a 2xx answer
/// (acknowledge, then delete), and a failed batch is sent again with the same id and events, so the
/// collector can drop a repeat: nothing is lost and nothing counts twice. Failures (no answer, 5xx,
/// 408, 429, or any other 4xx that a fixed address could cure) wait by Backoff; only 400, 413 and
/// 422, which no retry can cure, delete the batch, with a log line. Not thread-safe: one worker.
class EventUploader {
 public:
  using Note = std::function<void(engine::LogLevel, std::string)>;

  EventUploader(EventQueue& queue, const HttpClient& http, UploadSettings settings, Note note);

  /// New events were queued; the first of them was logged at `nowMillis` (steady clock).
  void NoteAppended(std::int64_t nowMillis);
  /// Sends whatever is due at `nowMillis`: full batches at once, a partial one once its oldest
  /// event has waited flushDelayMillis (events found queued at start-up are due at once), nothing
  /// while a retry wait runs. Returns when something is next due, or nullopt when the queue is
  /// empty.
  std::optional<std::int64_t> Pump(std::int64_t nowMillis);

  const UploadCounts& counts() const { return counts_; }
  int consecutiveFailures() const { return backoff_.failures(); }

 private:
  enum class Outcome { Sent, Rejected, Failed };
  Outcome SendOne(std::int64_t nowMillis);

  EventQueue& queue_;
  const HttpClient& http_;
  UploadSettings settings_;
  Note note_;
  Backoff backoff_;
  UploadCounts counts_;
  std::optional<std::int64_t> pendingSince_;
  std::optional<std::int64_t> retryAt_;
  EventQueue::Batch batch_;
  std::string body_;
  std::string url_;
};

}  // namespace platform
