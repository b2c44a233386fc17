/*
 * Turns queued event lines into JSON batches and posts them to the collector, one request per
 * batch. Pump decides from the queue size, the waiting time and any retry time whether something
 * is due, then calls SendOne until nothing is due or a send fails. SendOne acknowledges a batch
 * only once an answer settles it, and otherwise sets retryAt_, which Pump obeys on later calls.
 * Time comes in from the caller, so both entry points must be given the same clock.
 */
#include "platform/analytics/EventUploader.h"

#include <utility>

#include "platform/analytics/JsonText.h"

namespace platform {
namespace {

bool IsIncurable(long status) {
  return status == 400 || status == 413 || status == 422;
}

}  // namespace

// backoff_ and url_ read settings_, not the moved-from parameter, so settings_ must stay declared
// before them. A base ending in a slash gives "//events"; erasing the character 7 from the end
// removes one slash, and the loop repeats for more.
EventUploader::EventUploader(EventQueue& queue, const HttpClient& http, UploadSettings settings, Note note)
    : queue_(queue),
      http_(http),
      settings_(std::move(settings)),
      note_(std::move(note)),
      backoff_(settings_.tuning.firstRetryMillis, settings_.tuning.maxRetryMillis),
      url_(settings_.collectorUrl + "/events") {
  while (url_.size() > 7 && url_.ends_with("//events")) url_.erase(url_.size() - 7, 1);
}

void EventUploader::NoteAppended(std::int64_t nowMillis) {
  // Later appends must not move the time, or a steady trickle of events would postpone the flush
  // for ever.
  if (!pendingSince_) pendingSince_ = nowMillis;
}

std::optional<std::int64_t> EventUploader::Pump(std::int64_t nowMillis) {
  if (queue_.Size() == 0) {
    pendingSince_.reset();
    return std::nullopt;
  }
  // Left over from an earlier run: already old enough to go.
  if (!pendingSince_) pendingSince_ = nowMillis - settings_.tuning.flushDelayMillis;
  // A retry wait holds back full batches too; a call at exactly *retryAt_ may send.
  if (retryAt_ && nowMillis < *retryAt_) return *retryAt_;
  retryAt_.reset();

  // Fixed before the loop: with a batch size of 20 and 45 events queued, a queue that is not aged
  // sends two full batches and keeps 5, while an aged one sends those 5 as well.
  const bool aged = nowMillis - *pendingSince_ >= settings_.tuning.flushDelayMillis;
  while (queue_.Size() > 0 && (aged || queue_.Size() >= settings_.tuning.batchSize)) {
    // Both failure paths in SendOne set retryAt_ first, so a time is returned here.
    if (SendOne(nowMillis) == Outcome::Failed) return retryAt_;
  }
  if (queue_.Size() == 0) {
    pendingSince_.reset();
    return std::nullopt;
  }
  // Full batches sent above do not move pendingSince_, so the remainder waits no longer than the
  // delay counted from there.
  return *pendingSince_ + settings_.tuning.flushDelayMillis;
}

EventUploader::Outcome EventUploader::SendOne(std::int64_t nowMillis) {
  // A queue that cannot be read backs off like a failed request, so it is not tried again on every
  // Pump.
  if (!queue_.NextBatch(settings_.tuning.batchSize, batch_)) {
    ++counts_.failedAttempts;
    retryAt_ = backoff_.Fail(nowMillis);
    note_(engine::LogLevel::Error,
          settings_.stream + ": cannot read the upload queue: " + queue_.LastError());
    return Outcome::Failed;
  }
  body_.clear();
  body_.append("{\"batch\":");
  JsonText::AppendString(body_, batch_.id);
  body_.append(",\"stream\":");
  JsonText::AppendString(body_, settings_.stream);
  body_.append(",\"events\":[");
  // Lines are copied in verbatim, so each must already be a complete JSON value; only the id and
  // the stream name are escaped here.
  for (std::size_t i = 0; i < batch_.lines.size(); ++i) {
    if (i > 0) body_.push_back(',');
    body_.append(batch_.lines[i]);
  }
  body_.append("]}");

  const HttpResponse response = http_.Post(url_, body_, "application/json", batch_.id);
  const std::size_t count = batch_.lines.size();
  if (response.Ok() || (response.reached && IsIncurable(response.status))) {
    if (!queue_.Acknowledge(batch_)) {
      // Sent but still queued: the repeat carries the same id, so the collector keeps one copy.
      note_(engine::LogLevel::Error,
            settings_.stream + ": cannot delete a sent batch: " + queue_.LastError());
    }
    if (!response.Ok()) {
      counts_.rejectedEvents += count;
      note_(engine::LogLevel::Error, settings_.stream + ": the collector refused batch " + batch_.id +
                                         " (HTTP " + std::to_string(response.status) + "); its " +
                                         std::to_string(count) +
                                         " events are deleted: " + response.body.substr(0, 200));
      // Only Failed stops the loop in Pump, so a refused batch does not hold up those behind it.
      return Outcome::Rejected;
    }
    if (backoff_.failures() > 0) {
      note_(engine::LogLevel::Info, settings_.stream + ": upload to " + url_ + " works again");
    }
    backoff_.Succeed();
    counts_.sentEvents += count;
    ++counts_.sentBatches;
    return Outcome::Sent;
  }
  ++counts_.failedAttempts;
  // Retry-After counts only with 429 and 503. When no answer arrived, status is still 0 and the
  // wait is left to backoff_.
  retryAt_ =
      backoff_.Fail(nowMillis, response.status == 429 || response.status == 503 ? response.retryAfterSeconds
                                                                                : std::nullopt);
  const std::string why = response.reached ? "HTTP " + std::to_string(response.status) : response.error;
  // The wait is cut to whole seconds, so 2500 ms is logged as 2 s.
  note_(engine::LogLevel::Warning, settings_.stream + ": upload to " + url_ + " failed (" + why + "); " +
                                       std::to_string(queue_.Size()) + " events kept, next try in " +
                                       std::to_string((*retryAt_ - nowMillis) / 1000) + " s");
  return Outcome::Failed;
}

}  // namespace platform
