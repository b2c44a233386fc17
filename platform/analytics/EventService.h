#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/analytics/EventLine.h"
#include "platform/analytics/EventParam.h"
#include "platform/analytics/EventUploader.h"

namespace platform {

class MainThreadQueue;
class ServiceClock;

struct EventServiceSettings {
  /// Which record this is ("analytics", "attribution"): names the files and goes with every batch.
  std::string stream;
  /// Holds "<stream>-events.jsonl" (the local log) and "<stream>-queue.db" (the upload queue).
  std::filesystem::path folder;
  /// Empty: events go to the local log only.
  std::string collectorUrl;
  bool collectionEnabled = true;
  UploadTuning upload;
  /// Called on the main thread, with one sentence, for an event that breaks the EventRules limits
  /// (it is not sent). Unset: an error line in the log. Our tests make it fail the test.
  std::function<void(const std::string&)> onViolation;
};

struct EventServiceStats {
  std::uint64_t logged = 0;   // accepted by LogEvent
  std::uint64_t written = 0;  // in the local log
  std::uint64_t queued = 0;   // waiting for upload now
  std::uint64_t dropped = 0;  // deleted by the queue bound, over the queue file's life
  UploadCounts upload;
};

/// One event stream of an outside service, as a working client: the main thread logs events; a
/// worker thread appends them to the local JSON-lines log and, when a collector is set, to the
/// durable queue that EventUploader empties. Log lines of the worker reach engine::Log through the
/// MainThreadQueue. Destroying the service writes out and queues everything logged, then stops
/// (a pending upload waits for the next launch).
class EventService {
 public:
  EventService(EventServiceSettings settings, ServiceClock& clock, MainThreadQueue& mainThread);
  ~EventService();
  EventService(const EventService&) = delete;
  EventService& operator=(const EventService&) = delete;

  /// Main thread. Checks the event against EventRules, stamps it with the wall time and the current
  /// user properties and hands it to the worker. Allocates nothing once warm. Does nothing while
  /// collection is off.
  void LogEvent(std::string_view name, std::span<const EventParam> params = {});
  /// Main thread. Sets (or, with an empty value, removes) a property carried by every later event.
  void SetUserProperty(std::string_view name, std::string_view value);
  void SetCollectionEnabled(bool enabled) { collectionEnabled_ = enabled; }
  bool collectionEnabled() const { return collectionEnabled_; }

  /// Blocks until the worker has written out everything logged before the call and has done every
  /// upload due at the clock's present time; returns the counts then. For tests and tools; never
  /// from a frame.
  EventServiceStats Flush();
  EventServiceStats Stats() const;

  const std::filesystem::path& LogPath() const { return logPath_; }
  const std::filesystem::path& QueuePath() const { return queuePath_; }

 private:
  void Run();
  void Note(engine::LogLevel level, std::string text);
  void ReportViolation(const std::string& message) const;

  EventServiceSettings settings_;
  ServiceClock& clock_;
  MainThreadQueue& mainThread_;
  std::filesystem::path logPath_;
  std::filesystem::path queuePath_;
  bool collectionEnabled_;
  std::vector<UserProperty> userProperties_;
  std::string line_;  // main thread's reused line

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable flushed_;
  std::string outbox_;            // lines logged and not yet taken by the worker
  std::int64_t outboxSince_ = 0;  // steady time of the first of them
  std::uint64_t flushRequested_ = 0;
  std::uint64_t flushDone_ = 0;
  bool stopping_ = false;
  EventServiceStats stats_;
  std::atomic<bool> abort_{false};
  std::thread worker_;
};

}  // namespace platform
