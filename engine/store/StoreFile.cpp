#include "engine/store/StoreFile.h"

#include "engine/log/Log.h"

#include <sqlite3.h>

#include <limits>
#include <optional>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Another process on the same profile (a second game window) holds the write lock only for the
// length of one Save, so a short wait beats failing the Save.
constexpr int kBusyTimeoutMs = 2000;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"
    " WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, type, value FROM entries";

bool IsDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Runs a statement without parameters and keeps the first column of its first row.
int QueryText(sqlite3* db, const char* sql, std::string& firstColumn) {
  sqlite3_stmt* statement = nullptr;
  int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  bool first = true;
  while (code == SQLITE_OK || code == SQLITE_ROW) {
    code = sqlite3_step(statement);
    if (code == SQLITE_ROW && first) {
      const unsigned char* text = sqlite3_column_text(statement, 0);
      firstColumn = text != nullptr ? reinterpret_cast<const char*>(text) : "";
      first = false;
    }
  }
  sqlite3_finalize(statement);
  return code == SQLITE_DONE ? SQLITE_OK : code;
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // A null pointer would bind SQL NULL, not an empty text.
  const char* data = text.data() != nullptr ? text.data() : "";
  return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* row, int column) {
  const auto* text = static_cast<const char*>(sqlite3_column_blob(row, column));
  const int size = sqlite3_column_bytes(row, column);
  return text != nullptr ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

// Reads the value of a row as the type the row names; a row that does not fit is left out, with why.
std::optional<StoreValue> Decode(sqlite3_stmt* row, std::string& why) {
  const int type = sqlite3_column_int(row, 1);
  const int storage = sqlite3_column_type(row, 2);
  switch (static_cast<StoreType>(type)) {
    case StoreType::Int: {
      const sqlite3_int64 value = sqlite3_column_int64(row, 2);
      if (storage != SQLITE_INTEGER || value < std::numeric_limits<std::int32_t>::min() ||
          value > std::numeric_limits<std::int32_t>::max()) {
        why = "not a 32-bit integer";
        return std::nullopt;
      }
      return StoreValue(static_cast<std::int32_t>(value));
    }
    case StoreType::Float:
      // SQLite stores a bound NaN as NULL; no other float turns into NULL.
      if (storage == SQLITE_NULL) return StoreValue(std::numeric_limits<float>::quiet_NaN());
      if (storage != SQLITE_FLOAT) {
        why = "not a float";
        return std::nullopt;
      }
      return StoreValue(static_cast<float>(sqlite3_column_double(row, 2)));
    case StoreType::Text:
      if (storage != SQLITE_TEXT) {
        why = "not a text";
        return std::nullopt;
      }
      return StoreValue(ColumnText(row, 2));
  }
  why = "unknown type " + std::to_string(type);
  return std::nullopt;
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path result = file;
  result += suffix;
  return result;
}

bool Exists(const fs::path& file) {
  std::error_code error;
  return fs::symlink_status(file, error).type() != fs::file_type::not_found;
}

// Moves a damaged file and its journal companions to the first free "<name>.corrupt-<N>". The
// write-ahead log must go too: left in place it would be replayed into the new empty store.
std::optional<fs::path> MoveAside(const fs::path& file) {
  constexpr std::string_view kCompanions[] = {"-wal", "-shm"};
  for (int number = 1; number < 100000; ++number) {
    const fs::path target = WithSuffix(file, ".corrupt-" + std::to_string(number));
    bool taken = Exists(target);
    for (std::string_view companion : kCompanions) taken = taken || Exists(WithSuffix(target, companion));
    if (taken) continue;
    std::error_code error;
    fs::rename(file, target, error);
    for (std::string_view companion : kCompanions) {
      const fs::path from = WithSuffix(file, companion);
      if (!error && Exists(from)) fs::rename(from, WithSuffix(target, companion), error);
    }
    if (error) {
      Log::Error("store: could not move the damaged " + file.string() + " aside to " + target.string() + ": " +
                 error.message() + "; this session's progress stays in memory only");
      return std::nullopt;
    }
    return target;
  }
  Log::Error("store: no free name to move the damaged " + file.string() + " aside; progress stays in memory only");
  return std::nullopt;
}

}  // namespace

void StoreFile::StatementDeleter::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

std::unique_ptr<StoreFile> StoreFile::Open(const fs::path& file, std::vector<StoreRow>& rows) {
  std::error_code error;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), error);
  if (error) {
    Log::Error("store: cannot create the folder of " + file.string() + ": " + error.message() +
               "; progress stays in memory only");
    return nullptr;
  }
  std::unique_ptr<StoreFile> store(new StoreFile(file));
  const std::size_t firstRow = rows.size();
  Outcome outcome = store->Connect(rows);
  if (outcome == Outcome::Damaged) {
    const std::string reason = store->lastError_;
    store->Disconnect();
    rows.resize(firstRow);
    const std::optional<fs::path> moved = MoveAside(file);
    if (!moved) return nullptr;
    Log::Error("store: " + file.string() + " is damaged (" + reason + "); moved it aside to " + moved->string() +
               " and started an empty store at " + file.string());
    outcome = store->Connect(rows);
  }
  if (outcome != Outcome::Ready) {
    Log::Error("store: cannot use " + file.string() + " (" + store->lastError_ + "); progress stays in memory only");
    return nullptr;
  }
  return store;
}

StoreFile::~StoreFile() { Disconnect(); }

StoreFile::Outcome StoreFile::Connect(std::vector<StoreRow>& rows) {
  int code = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code != SQLITE_OK) return Fail(code, "opening");
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // Closing checkpoints the log into the file and deletes it: until the file is known to be good,
  // that would change a damaged file and lose its log before they are moved aside.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  // A garbage header fails here as "not a database"; a cut-off or scribbled file fails the check.
  std::string verdict;
  code = QueryText(db_, "PRAGMA quick_check(1)", verdict);
  if (code != SQLITE_OK) return Fail(code, "checking");
  if (verdict != "ok") {
    lastError_ = "integrity check: " + verdict;
    return Outcome::Damaged;
  }

  // Nothing is written before the file is known to be ours or new, so that a file of some other
  // program is moved aside exactly as it was.
  std::string tables;
  code = QueryText(db_, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'entries'", tables);
  if (code != SQLITE_OK) return Fail(code, "checking");
  Statement select;
  if (tables != "0") {
    code = Prepare(kSelectAll, select);
    if (code != SQLITE_OK) {
      Fail(code, "not a store");
      return Outcome::Damaged;
    }
  }

  std::string mode;
  code = QueryText(db_, "PRAGMA journal_mode=WAL", mode);
  if (code != SQLITE_OK) return Fail(code, "setting the journal");
  if (mode != "wal") Log::Warning("store: " + path_.string() + " keeps the " + mode + " journal instead of WAL");
  // FULL syncs the log at every commit, so a Save that returned survives a power cut and not only a
  // killed process (NORMAL in WAL mode may lose the last commits to a power cut). The price is one
  // sync per Save, which game code pays at events (a map won, a purchase), not per frame.
  std::string ignored;
  code = QueryText(db_, "PRAGMA synchronous=FULL", ignored);
  if (code == SQLITE_OK) code = QueryText(db_, kCreateTable, ignored);
  if (code != SQLITE_OK) return Fail(code, "preparing the table");

  for (auto [sql, statement] : {std::pair{kSelectAll, &select}, std::pair{"BEGIN IMMEDIATE", &begin_},
                                std::pair{"COMMIT", &commit_}, std::pair{"ROLLBACK", &rollback_},
                                std::pair{"INSERT OR REPLACE INTO entries (key, type, value) VALUES (?1, ?2, ?3)", &put_},
                                std::pair{"DELETE FROM entries WHERE key = ?1", &remove_},
                                std::pair{"DELETE FROM entries", &removeAll_}}) {
    if (*statement != nullptr) continue;
    code = Prepare(sql, *statement);
    if (code != SQLITE_OK) return Fail(code, "preparing");
  }
  const Outcome outcome = Load(select.get(), rows);
  if (outcome == Outcome::Ready) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return outcome;
}

StoreFile::Outcome StoreFile::Load(sqlite3_stmt* select, std::vector<StoreRow>& rows) {
  int code = SQLITE_OK;
  while ((code = sqlite3_step(select)) == SQLITE_ROW) {
    std::string key = ColumnText(select, 0);
    std::string why;
    std::optional<StoreValue> value = Decode(select, why);
    if (value) {
      rows.push_back({std::move(key), std::move(*value)});
    } else {
      Log::Warning("store: ignoring the stored value of \"" + key + "\" in " + path_.string() + ": " + why);
    }
  }
  return code == SQLITE_DONE ? Outcome::Ready : Fail(code, "reading");
}

StoreFile::Outcome StoreFile::Fail(int code, std::string_view during) {
  lastError_ = std::string(during) + ": " + (db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
  return IsDamage(code) ? Outcome::Damaged : Outcome::Unusable;
}

void StoreFile::Disconnect() {
  for (Statement* statement : {&begin_, &commit_, &rollback_, &put_, &remove_, &removeAll_}) statement->reset();
  sqlite3_close(db_);
  db_ = nullptr;
}

int StoreFile::Prepare(const char* sql, Statement& statement) {
  sqlite3_stmt* prepared = nullptr;
  const int code = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
  statement.reset(prepared);
  return code;
}

bool StoreFile::Run(sqlite3_stmt* statement, std::string_view during) {
  const int code = sqlite3_step(statement);
  sqlite3_reset(statement);
  if (code == SQLITE_DONE) return true;
  Fail(code, during);
  return false;
}

bool StoreFile::BeginWrite() { return Run(begin_.get(), "starting the save"); }

bool StoreFile::RemoveAll() { return Run(removeAll_.get(), "deleting all keys"); }

bool StoreFile::Remove(std::string_view key) {
  const int code = BindText(remove_.get(), 1, key);
  if (code == SQLITE_OK) return Run(remove_.get(), "deleting a key");
  Fail(code, "deleting a key");
  return false;
}

bool StoreFile::Put(std::string_view key, const StoreValue& value) {
  sqlite3_stmt* put = put_.get();
  int code = BindText(put, 1, key);
  if (code == SQLITE_OK) code = sqlite3_bind_int(put, 2, static_cast<int>(TypeOf(value)));
  if (code == SQLITE_OK) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
      code = sqlite3_bind_int(put, 3, *number);
    } else if (const auto* real = std::get_if<float>(&value)) {
      code = sqlite3_bind_double(put, 3, *real);
    } else {
      code = BindText(put, 3, std::get<std::string>(value));
    }
  }
  if (code == SQLITE_OK) return Run(put, "writing a key");
  Fail(code, "writing a key");
  return false;
}

bool StoreFile::Commit() { return Run(commit_.get(), "committing the save"); }

void StoreFile::Rollback() {
  // Keeps lastError_: the caller wants the reason of the failure, not of the rollback.
  if (sqlite3_get_autocommit(db_) != 0) return;
  sqlite3_step(rollback_.get());
  sqlite3_reset(rollback_.get());
}

}  // namespace engine
