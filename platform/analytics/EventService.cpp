/*
 * Moves events from the main thread to disk and on to a collector through one worker thread.
 * LogEvent checks and formats an event, then appends its line to outbox_ under mutex_; Run swaps
 * the whole outbox out, writes it to the log file and the queue without holding the lock, and lets
 * the uploader pump. Flush waits on a ticket counter that Run answers after each round.
 * userProperties_, line_ and collectionEnabled_ have no lock and belong to the main thread.
 */
#include "platform/analytics/EventService.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>

#include "engine/log/Log.h"
#include "platform/analytics/EventLogFile.h"
#include "platform/analytics/EventQueue.h"
#include "platform/analytics/EventRules.h"
#include "platform/analytics/MainThreadQueue.h"
#include "platform/analytics/ServiceClock.h"

namespace platform {

EventService::EventService(EventServiceSettings settings, ServiceClock& clock, MainThreadQueue& mainThread)
    : settings_(std::move(settings)),
      clock_(clock),
      mainThread_(mainThread),
      logPath_(settings_.folder / (settings_.stream + "-events.jsonl")),
      queuePath_(settings_.folder / (settings_.stream + "-queue.db")),
      collectionEnabled_(settings_.collectionEnabled) {
  // Started in the body, after all members are initialised, because Run uses them at once.
  worker_ = std::thread([this] { Run(); });
}

EventService::~EventService() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  // Run reads stopping_ only between rounds, so the HTTP client is given this separate flag, which
  // needs no lock.
  abort_ = true;
  wake_.notify_all();
  worker_.join();
}

void EventService::LogEvent(std::string_view name, std::span<const EventParam> params) {
  if (!collectionEnabled_) return;
  if (std::string problem = EventRules::Check(name, params); !problem.empty()) {
    ReportViolation(settings_.stream + ": not sent: " + problem);
    return;
  }
  line_.clear();
  AppendEventLine(line_, clock_.WallMillis(), name, params, userProperties_);
  bool first = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    first = outbox_.empty();
    // Batching waits count from the logging, not from when the worker gets to the event.
    if (first) outboxSince_ = clock_.SteadyMillis();
    outbox_.append(line_);
    ++stats_.logged;
  }
  // Lines already waiting mean the worker was woken for them and will take these too.
  if (first) wake_.notify_one();
}

void EventService::SetUserProperty(std::string_view name, std::string_view value) {
  if (std::string problem = EventRules::CheckUserProperty(name, value); !problem.empty()) {
    ReportViolation(settings_.stream + ": not set: " + problem);
    return;
  }
  const auto found = std::find_if(userProperties_.begin(), userProperties_.end(),
                                  [name](const UserProperty& property) { return property.first == name; });
  if (value.empty()) {
    if (found != userProperties_.end()) userProperties_.erase(found);
  } else if (found != userProperties_.end()) {
    found->second.assign(value);
  } else {
    userProperties_.emplace_back(std::string(name), std::string(value));
  }
}

void EventService::ReportViolation(const std::string& message) const {
  if (settings_.onViolation) {
    settings_.onViolation(message);
  } else {
    engine::Log::Error(message);
  }
}

EventServiceStats EventService::Flush() {
  std::unique_lock<std::mutex> lock(mutex_);
  // Tickets let several callers wait at once: a round that began before this one was raised
  // reports a lower number and does not release it.
  const std::uint64_t ticket = ++flushRequested_;
  wake_.notify_one();
  flushed_.wait(lock, [&] { return flushDone_ >= ticket; });
  return stats_;
}

EventServiceStats EventService::Stats() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return stats_;
}

void EventService::Note(engine::LogLevel level, std::string text) {
  mainThread_.Post([level, text = std::move(text)] { engine::Log::Write(level, text); });
}

void EventService::Run() {
  const std::string& stream = settings_.stream;
  EventLogFile log(logPath_);
  std::unique_ptr<EventQueue> queue;
  std::unique_ptr<HttpClient> http;
  std::unique_ptr<EventUploader> uploader;
  // queue and uploader stay null without a collector or when the queue file cannot be used, so the
  // loop below tests them before each use.
  if (!settings_.collectorUrl.empty()) {
    std::string error;
    queue = EventQueue::Open(queuePath_, settings_.upload.maxQueuedEvents, error);
    if (queue == nullptr) {
      Note(engine::LogLevel::Error,
           stream + ": upload queue unusable, events stay in the local log only: " + error);
    } else {
      if (!error.empty()) Note(engine::LogLevel::Warning, stream + ": " + error);
      http = std::make_unique<HttpClient>(settings_.upload.timeouts, &abort_);
      uploader = std::make_unique<EventUploader>(
          *queue, *http, UploadSettings{settings_.collectorUrl, stream, settings_.upload},
          [this](engine::LogLevel level, std::string text) { Note(level, std::move(text)); });
    }
  }

  std::string taken;
  // Pumped before the first wait, so events left in the queue by an earlier run are looked at
  // without a new one being logged.
  std::optional<std::int64_t> nextDue = uploader ? uploader->Pump(clock_.SteadyMillis()) : std::nullopt;
  bool logFailing = false;
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    const auto ready = [this] { return stopping_ || !outbox_.empty() || flushRequested_ != flushDone_; };
    // No due time means nothing is scheduled, so only an event, a flush or the stop ends the wait;
    // a due time already past skips waiting altogether.
    if (!nextDue) {
      wake_.wait(lock, ready);
    } else if (const std::int64_t wait = *nextDue - clock_.SteadyMillis(); wait > 0) {
      wake_.wait_for(lock, std::chrono::milliseconds(wait), ready);
    }
    taken.swap(outbox_);  // both buffers keep their capacity: no allocation once warm
    const std::int64_t takenSince = outboxSince_;
    // Ticket and stop are read in the same locked section as the swap, so this round holds all
    // lines logged before either was set, and a stopping round still writes the last ones.
    const std::uint64_t ticket = flushRequested_;
    const bool stop = stopping_;
    lock.unlock();

    const auto lines = static_cast<std::uint64_t>(std::count(taken.begin(), taken.end(), '\n'));
    bool written = false;
    if (!taken.empty()) {
      written = log.Append(taken);
      // Reports the first failure of a series and stays quiet until a write succeeds again;
      // otherwise each round would add the same message.
      if (!written && !logFailing)
        Note(engine::LogLevel::Error, stream + ": local event log: " + log.LastError());
      logFailing = !written;
      if (queue) {
        std::size_t dropped = 0;
        if (!queue->Append(taken, dropped)) {
          Note(engine::LogLevel::Error, stream + ": cannot queue " + std::to_string(lines) +
                                            " events for upload: " + queue->LastError());
        } else {
          uploader->NoteAppended(takenSince);
          if (dropped > 0) {
            Note(engine::LogLevel::Warning,
                 stream + ": offline queue full (" + std::to_string(settings_.upload.maxQueuedEvents) +
                     " events); dropped the " + std::to_string(dropped) + " oldest (" +
                     std::to_string(queue->DroppedTotal()) + " in all)");
          }
        }
      }
      taken.clear();
    }
    // The last round skips the upload, so its events stay in the queue file.
    if (uploader && !stop) nextDue = uploader->Pump(clock_.SteadyMillis());

    lock.lock();
    if (written) stats_.written += lines;
    if (queue) {
      stats_.queued = queue->Size();
      stats_.dropped = queue->DroppedTotal();
    }
    if (uploader) stats_.upload = uploader->counts();
    // Stores the ticket read at the top, not the current flushRequested_, which may have risen
    // during the unlocked work and must wait for another round.
    flushDone_ = ticket;
    flushed_.notify_all();
    if (stop) break;
  }
  lock.unlock();
  log.Sync();
}

}  // namespace platform
