/*
 * Keeps event batches in SQLite, with the batch id as the key that stops a second copy. Open
 * prepares the tables; StoreBatch then writes the id row and the event rows in one transaction, so
 * both exist or neither does. Events and BatchCount read them back. All three share one connection
 * and hold the same mutex while they use it.
 */
#include "platform/devserver/CollectorDatabase.h"

#include <sqlite3.h>

#include "platform/analytics/SqliteStatement.h"

namespace devserver {
namespace {

using Statement = platform::SqliteStatement;

// Runs at each Open, so the statements must be harmless on a file that already has the tables.
constexpr const char* kSchema =
    "PRAGMA journal_mode=WAL;"
    "CREATE TABLE IF NOT EXISTS batches(id TEXT PRIMARY KEY, stream TEXT NOT NULL, events INTEGER NOT NULL,"
    " received_at INTEGER NOT NULL DEFAULT (CAST(strftime('%s','now') AS INTEGER)));"
    "CREATE TABLE IF NOT EXISTS events(id INTEGER PRIMARY KEY AUTOINCREMENT, batch TEXT NOT NULL,"
    " stream TEXT NOT NULL, time INTEGER NOT NULL, name TEXT NOT NULL, json TEXT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS events_stream ON events(stream);";

}  // namespace

std::unique_ptr<CollectorDatabase> CollectorDatabase::Open(const std::filesystem::path& file,
                                                           std::string& error) {
  auto database = std::unique_ptr<CollectorDatabase>(new CollectorDatabase());
  if (sqlite3_open(file.c_str(), &database->db_) != SQLITE_OK ||
      sqlite3_exec(database->db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
    // SQLite normally hands back a handle even when opening fails; the message is read from it
    // before the destructor closes it.
    error = "cannot use " + file.string() + ": " + sqlite3_errmsg(database->db_);
    return nullptr;
  }
  sqlite3_busy_timeout(database->db_, 2000);
  return database;
}

CollectorDatabase::~CollectorDatabase() {
  sqlite3_close(db_);
}

CollectorDatabase::Result CollectorDatabase::StoreBatch(std::string_view batchId, std::string_view stream,
                                                        std::span<const CollectedEvent> events,
                                                        std::string& error) {
  std::lock_guard<std::mutex> lock(mutex_);
  // The message is copied first, since the ROLLBACK would replace the connection's last error.
  const auto fail = [&](const char* during) {
    error = std::string(during) + ": " + sqlite3_errmsg(db_);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return Result::Failed;
  };
  // IMMEDIATE takes the write lock now, so a competing writer is met here and not halfway through
  // the inserts.
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return fail("begin");
  {
    Statement batch(db_, "INSERT OR IGNORE INTO batches(id, stream, events) VALUES(?1, ?2, ?3)");
    if (!batch.ok()) return fail("record the batch");
    batch.Bind(1, batchId);
    batch.Bind(2, stream);
    batch.Bind(3, static_cast<std::int64_t>(events.size()));
    if (batch.Step() != SQLITE_DONE) return fail("record the batch");
  }
  // OR IGNORE reports success for a known id too; the row count tells them apart: 1 for a new id,
  // 0 for a repeated one.
  if (sqlite3_changes(db_) == 0) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return Result::Duplicate;
  }
  Statement insert(db_, "INSERT INTO events(batch, stream, time, name, json) VALUES(?1, ?2, ?3, ?4, ?5)");
  if (!insert.ok()) return fail("store an event");
  for (const CollectedEvent& event : events) {
    insert.Bind(1, batchId);
    insert.Bind(2, stream);
    insert.Bind(3, event.time);
    insert.Bind(4, event.name);
    insert.Bind(5, event.json);
    // A failure here also rolls back the id row, so the same batch can be sent again without
    // counting as a duplicate.
    if (insert.Step() != SQLITE_DONE) return fail("store an event");
    // SQLite refuses new bindings on a stepped statement until it is reset.
    insert.Reset();
  }
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail("commit");
  return Result::Stored;
}

std::vector<CollectedEvent> CollectorDatabase::Events(std::string_view stream) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<CollectedEvent> events;
  // ?1 is bound once and serves both tests; ascending ids give the arrival order.
  Statement select(
      db_, "SELECT stream, batch, time, name, json FROM events WHERE ?1 = '' OR stream = ?1 ORDER BY id");
  if (!select.ok()) return events;
  select.Bind(1, stream);
  while (select.Step() == SQLITE_ROW) {
    events.push_back({select.Text(0), select.Text(1), select.Int(2), select.Text(3), select.Text(4)});
  }
  return events;
}

std::size_t CollectorDatabase::BatchCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  Statement count(db_, "SELECT COUNT(*) FROM batches");
  return count.ok() && count.Step() == SQLITE_ROW ? static_cast<std::size_t>(count.Int(0)) : 0;
}

}  // namespace devserver
