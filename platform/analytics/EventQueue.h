#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace platform {

/// Events waiting for upload, kept in an SQLite file so that they survive offline periods, restarts
/// and crashes. Bounded: when more than `maxEvents` wait, the oldest are deleted first and counted
/// (the count is stored too). Events leave in batches with ids that never repeat (the install id
/// and a stored counter): a batch keeps its id and its events until Acknowledge, so a batch resent
/// after a lost answer is recognisable by the collector. Only the bound may shrink a formed batch.
/// One thread at a time (the upload worker).
class EventQueue {
 public:
  struct Batch {
    std::string id;
    std::int64_t number = 0;
    std::vector<std::string> lines;  // the events' JSON lines, oldest first
  };

  /// Opens or creates the file (and its folder). A file that is not a queue is moved aside to
  /// "<file>.corrupt-<N>" and a fresh queue started. Null, with `error` set, when the file cannot
  /// be used.
  static std::unique_ptr<EventQueue> Open(const std::filesystem::path& file, std::size_t maxEvents,
                                          std::string& error);
  ~EventQueue();
  EventQueue(const EventQueue&) = delete;
  EventQueue& operator=(const EventQueue&) = delete;

  /// Adds `lines` (JSON lines each ending in '\n') in one durable transaction, then applies the
  /// bound; `dropped` receives how many old events it deleted.
  bool Append(std::string_view lines, std::size_t& dropped);
  /// The batch to send next: the one formed earlier and not yet acknowledged, else a new one of up
  /// to `maxEvents` of the oldest events. False when nothing waits (or on a file error).
  bool NextBatch(std::size_t maxEvents, Batch& batch);
  /// The collector has the batch: deletes its events.
  bool Acknowledge(const Batch& batch);

  std::size_t Size() const { return size_; }
  std::uint64_t DroppedTotal() const { return dropped_; }
  const std::string& InstallId() const { return installId_; }
  const std::string& LastError() const { return lastError_; }

 private:
  explicit EventQueue(std::size_t maxEvents) : maxEvents_(maxEvents) {}
  bool Connect(const std::filesystem::path& file);
  bool Exec(const char* sql, std::string_view during);
  bool Fail(std::string_view during);
  bool Rollback();
  bool ReadMeta(std::string_view key, std::string& value);
  bool WriteMeta(std::string_view key, std::string_view value);
  bool Insert(std::string_view lines, std::size_t& inserted);
  bool ApplyBound(std::size_t& dropped);
  bool LoadBatch(std::int64_t number, Batch& batch);

  sqlite3* db_ = nullptr;
  std::size_t maxEvents_;
  std::size_t size_ = 0;
  std::uint64_t dropped_ = 0;
  std::int64_t nextBatch_ = 1;
  std::string installId_;
  std::string lastError_;
};

}  // namespace platform
