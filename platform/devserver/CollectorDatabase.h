#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace devserver {

/// One event as the collector keeps it: where it came from and its JSON line as received.
struct CollectedEvent {
  std::string stream;
  std::string batch;
  std::int64_t time = 0;
  std::string name;
  std::string json;
};

/// The collector's SQLite file: every batch id ever stored, and the events of those batches. A
/// batch id seen before is answered as a duplicate and stores nothing, which makes client retries
/// safe. Thread-safe (one lock around the connection).
class CollectorDatabase {
 public:
  enum class Result { Stored, Duplicate, Failed };

  /// Null, with `error` set, when the file cannot be opened or made.
  static std::unique_ptr<CollectorDatabase> Open(const std::filesystem::path& file, std::string& error);
  ~CollectorDatabase();
  CollectorDatabase(const CollectorDatabase&) = delete;
  CollectorDatabase& operator=(const CollectorDatabase&) = delete;

  /// Stores the batch and its events in one transaction (event fields other than json are
  /// indexed copies), unless the batch id is already known.
  Result StoreBatch(std::string_view batchId, std::string_view stream, std::span<const CollectedEvent> events,
                    std::string& error);

  /// Every stored event of `stream` (all streams when empty), in arrival order.
  std::vector<CollectedEvent> Events(std::string_view stream = {}) const;
  std::size_t BatchCount() const;

 private:
  CollectorDatabase() = default;

  mutable std::mutex mutex_;
  sqlite3* db_ = nullptr;
};

}  // namespace devserver
