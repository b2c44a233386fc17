/*
 * Keeps event lines in an SQLite table and hands them out in numbered batches. Append inserts rows
 * with a null batch column and trims the oldest beyond the bound; NextBatch returns rows stamped
 * earlier, or else stamps a number on the oldest unstamped ones; Acknowledge deletes them. Connect
 * must succeed first, as it loads the install id, the drop total and the next number from the meta
 * table. size_, dropped_ and nextBatch_ are memory copies of the file's state, so a change to the
 * file has to be matched in them.
 */
#include "platform/analytics/EventQueue.h"

#include <sqlite3.h>

#include <array>
#include <random>
#include <system_error>

#include "platform/analytics/SqliteStatement.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

using Statement = SqliteStatement;  // prepared per use: a few per batch, far from any hot path

// Four 32-bit random words, each written as eight hex digits from the highest down, give 32
// characters; 0x1A becomes 0000001a.
std::string RandomInstallId() {
  std::random_device device;
  std::array<std::uint32_t, 4> words{device(), device(), device(), device()};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  for (std::uint32_t word : words) {
    for (int shift = 28; shift >= 0; shift -= 4) id.push_back(kHex[(word >> shift) & 0xF]);
  }
  return id;
}

// Counts up until a name is free, so an earlier damaged file is not overwritten: with .corrupt-1
// present the answer ends in .corrupt-2.
fs::path FreeAsidePath(const fs::path& file) {
  for (int n = 1;; ++n) {
    fs::path aside = file;
    aside += ".corrupt-" + std::to_string(n);
    std::error_code error;
    if (!fs::exists(aside, error)) return aside;
  }
}

// AUTOINCREMENT keeps seq rising even after the newest rows are deleted, so ordering by seq is
// ordering by arrival. A null batch marks an event not yet in a batch.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS events(seq INTEGER PRIMARY KEY AUTOINCREMENT, line TEXT NOT NULL, batch "
    "INTEGER);"
    "CREATE INDEX IF NOT EXISTS events_batch ON events(batch);";

}  // namespace

std::unique_ptr<EventQueue> EventQueue::Open(const fs::path& file, std::size_t maxEvents,
                                             std::string& error) {
  std::error_code folderError;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), folderError);
  if (folderError) {
    error = "cannot make folder " + file.parent_path().string() + ": " + folderError.message();
    return nullptr;
  }
  auto queue = std::unique_ptr<EventQueue>(new EventQueue(maxEvents));
  if (queue->Connect(file)) return queue;
  const int code = queue->db_ != nullptr ? sqlite3_errcode(queue->db_) : SQLITE_CANTOPEN;
  error = queue->lastError_;
  // Only these two codes mean the content is bad; a lock, a full disk or missing rights leave the
  // file where it is.
  if (code != SQLITE_NOTADB && code != SQLITE_CORRUPT) return nullptr;
  // Not a queue: keep the file for inspection and start afresh.
  sqlite3_close(queue->db_);
  queue->db_ = nullptr;
  const fs::path aside = FreeAsidePath(file);
  std::error_code moveError;
  fs::rename(file, aside, moveError);
  // The -wal and -shm files belong to the old database; left in place, they would sit beside the
  // new file of the same name.
  for (const char* companion : {"-wal", "-shm"}) {
    fs::path from = file;
    from += companion;
    fs::path to = aside;
    to += companion;
    std::error_code ignored;
    if (fs::exists(from, ignored)) fs::rename(from, to, ignored);
  }
  if (moveError) {
    error += "; cannot move it aside: " + moveError.message();
    return nullptr;
  }
  queue = std::unique_ptr<EventQueue>(new EventQueue(maxEvents));
  if (!queue->Connect(file)) {
    error = queue->lastError_;
    return nullptr;
  }
  // On success the string may still hold text, here as a notice, so callers must test the pointer
  // and not the string to detect failure.
  error = "damaged queue moved aside to " + aside.string();
  return queue;
}

EventQueue::~EventQueue() {
  sqlite3_close(db_);
}

// Returns false so that callers can report and leave in one expression. It must run before another
// call on the connection, since sqlite3_errmsg describes the latest one.
bool EventQueue::Fail(std::string_view during) {
  lastError_ = std::string(during) + ": " + (db_ != nullptr ? sqlite3_errmsg(db_) : "no database");
  return false;
}

bool EventQueue::Exec(const char* sql, std::string_view during) {
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK || Fail(during);
}

// Bypasses Exec so that a failing ROLLBACK cannot overwrite the lastError_ of the step that caused
// it.
bool EventQueue::Rollback() {
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

bool EventQueue::Connect(const fs::path& file) {
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    return Fail("open " + file.string());
  }
  sqlite3_busy_timeout(db_, 2000);
  // FULL: a committed append survives a power cut, not only a crash of the game.
  if (!Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", "set up " + file.string())) return false;
  if (!Exec(kSchema, "make the tables of " + file.string())) return false;

  std::string value;
  if (!ReadMeta("install", installId_)) return false;
  if (installId_.empty()) {
    installId_ = RandomInstallId();
    if (!WriteMeta("install", installId_)) return false;
  }
  if (!ReadMeta("dropped", value)) return false;
  dropped_ = value.empty() ? 0 : std::stoull(value);
  if (!ReadMeta("next_batch", value)) return false;
  nextBatch_ = value.empty() ? 1 : std::stoll(value);

  Statement count(db_, "SELECT COUNT(*) FROM events");
  if (!count.ok() || count.Step() != SQLITE_ROW) return Fail("count the queued events");
  size_ = static_cast<std::size_t>(count.Int(0));
  return true;
}

// A missing key is a success with an empty value, which Connect takes as its cue to use a default.
bool EventQueue::ReadMeta(std::string_view key, std::string& value) {
  value.clear();
  Statement select(db_, "SELECT value FROM meta WHERE key = ?1");
  if (!select.ok()) return Fail("read the queue's " + std::string(key));
  select.Bind(1, key);
  const int step = select.Step();
  if (step == SQLITE_ROW) {
    value = select.Text(0);
  } else if (step != SQLITE_DONE) {
    return Fail("read the queue's " + std::string(key));
  }
  return true;
}

bool EventQueue::WriteMeta(std::string_view key, std::string_view value) {
  Statement upsert(db_,
                   "INSERT INTO meta(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2");
  if (!upsert.ok()) return Fail("write the queue's " + std::string(key));
  upsert.Bind(1, key);
  upsert.Bind(2, value);
  return upsert.Step() == SQLITE_DONE || Fail("write the queue's " + std::string(key));
}

// One prepared statement serves all lines, reset after each. Blank lines are skipped and a last
// line without a newline still counts: "a\n\nb" inserts two rows.
bool EventQueue::Insert(std::string_view lines, std::size_t& inserted) {
  Statement insert(db_, "INSERT INTO events(line) VALUES(?1)");
  if (!insert.ok()) return Fail("queue events");
  while (!lines.empty()) {
    const std::size_t end = lines.find('\n');
    const std::string_view line = lines.substr(0, end);
    lines.remove_prefix(end == std::string_view::npos ? lines.size() : end + 1);
    if (line.empty()) continue;
    insert.Bind(1, line);
    if (insert.Step() != SQLITE_DONE) return Fail("queue events");
    insert.Reset();
    ++inserted;
  }
  return true;
}

// Runs inside Append's transaction, so the deletion and the stored total are committed together.
// With 1005 rows and a bound of 1000, the 5 with the lowest seq go, whether or not they are in a
// batch.
bool EventQueue::ApplyBound(std::size_t& dropped) {
  if (size_ <= maxEvents_) return true;
  const std::size_t excess = size_ - maxEvents_;
  Statement remove(db_, "DELETE FROM events WHERE seq IN (SELECT seq FROM events ORDER BY seq LIMIT ?1)");
  if (!remove.ok()) return Fail("drop the oldest events");
  remove.Bind(1, static_cast<std::int64_t>(excess));
  if (remove.Step() != SQLITE_DONE) return Fail("drop the oldest events");
  dropped = static_cast<std::size_t>(sqlite3_changes(db_));
  return WriteMeta("dropped", std::to_string(dropped_ + dropped));
}

bool EventQueue::Append(std::string_view lines, std::size_t& dropped) {
  dropped = 0;
  std::size_t inserted = 0;
  if (!Exec("BEGIN IMMEDIATE", "start queueing")) return false;
  if (!Insert(lines, inserted)) return Rollback();
  // ApplyBound compares size_, so the new rows have to be counted before it runs; the failure
  // paths below take them off again.
  size_ += inserted;
  if (!ApplyBound(dropped)) {
    size_ -= inserted;
    return Rollback();
  }
  if (!Exec("COMMIT", "commit queued events")) {
    size_ -= inserted;
    dropped = 0;
    return Rollback();
  }
  size_ -= dropped;
  dropped_ += dropped;
  return true;
}

bool EventQueue::LoadBatch(std::int64_t number, Batch& batch) {
  batch.number = number;
  batch.id = installId_ + "-" + std::to_string(number);
  batch.lines.clear();
  Statement select(db_, "SELECT line FROM events WHERE batch = ?1 ORDER BY seq");
  if (!select.ok()) return Fail("read a batch");
  select.Bind(1, number);
  int step;
  while ((step = select.Step()) == SQLITE_ROW) {
    batch.lines.push_back(select.Text(0));
  }
  return step == SQLITE_DONE || Fail("read a batch");
}

bool EventQueue::NextBatch(std::size_t maxEvents, Batch& batch) {
  if (size_ == 0) return false;
  Statement open(db_, "SELECT MIN(batch) FROM events WHERE batch IS NOT NULL");
  if (!open.ok() || open.Step() != SQLITE_ROW) return Fail("find the open batch");
  // MIN over no rows yields one row holding null, so null means no batch is open.
  if (!open.IsNull(0)) {
    return LoadBatch(open.Int(0), batch) && !batch.lines.empty();
  }
  // Form a new batch; the number is stored with it, so it is never handed out twice.
  const std::int64_t number = nextBatch_;
  // The stamped rows and the raised counter commit together. Apart, a crash could leave rows
  // stamped 7 with the counter still at 7, and the number would be used twice.
  if (!Exec("BEGIN IMMEDIATE", "form a batch")) return false;
  Statement assign(db_,
                   "UPDATE events SET batch = ?1 WHERE seq IN "
                   "(SELECT seq FROM events WHERE batch IS NULL ORDER BY seq LIMIT ?2)");
  if (!assign.ok()) return Fail("form a batch") || Rollback();
  assign.Bind(1, number);
  assign.Bind(2, static_cast<std::int64_t>(maxEvents));
  if (assign.Step() != SQLITE_DONE) return Fail("form a batch") || Rollback();
  if (!WriteMeta("next_batch", std::to_string(number + 1))) return Rollback();
  if (!Exec("COMMIT", "form a batch")) return Rollback();
  nextBatch_ = number + 1;
  return LoadBatch(number, batch) && !batch.lines.empty();
}

bool EventQueue::Acknowledge(const Batch& batch) {
  Statement remove(db_, "DELETE FROM events WHERE batch = ?1");
  if (!remove.ok()) return Fail("delete a sent batch");
  remove.Bind(1, batch.number);
  if (remove.Step() != SQLITE_DONE) return Fail("delete a sent batch");
  // Counts rows really deleted, not batch.lines: the bound may have removed some since the batch
  // was loaded, and a repeated call deletes none.
  size_ -= static_cast<std::size_t>(sqlite3_changes(db_));
  return true;
}

}  // namespace platform
