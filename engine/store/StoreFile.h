#pragma once
#include "engine/store/StoreValue.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

struct StoreRow {
  std::string key;
  StoreValue value;
};

/// The SQLite file behind a KeyValueStore: one table of (key, type, value). A file that is corrupt or
/// not a store is moved aside to "<name>.corrupt-<N>" (never over an earlier one, its "-wal" and
/// "-shm" companions with it) and an empty store is started at the same path. Every failure is
/// logged; nothing throws. Main thread only.
class StoreFile {
 public:
  /// Opens or creates `file` (and its folder) and appends every stored row to `rows`. Returns null
  /// when the file cannot be used at all (a folder in its place, no permission, a lock held
  /// elsewhere); the file is then left as it is.
  static std::unique_ptr<StoreFile> Open(const std::filesystem::path& file, std::vector<StoreRow>& rows);
  ~StoreFile();
  StoreFile(const StoreFile&) = delete;
  StoreFile& operator=(const StoreFile&) = delete;

  /// One write transaction: BeginWrite, then any of RemoveAll / Remove / Put, then Commit. Commit
  /// returns once the transaction is on disk. After any false return call Rollback: nothing of the
  /// transaction reaches the file. The reason of a failure is in LastError().
  bool BeginWrite();
  bool RemoveAll();
  bool Remove(std::string_view key);
  bool Put(std::string_view key, const StoreValue& value);
  bool Commit();
  void Rollback();

  const std::filesystem::path& Path() const { return path_; }
  const std::string& LastError() const { return lastError_; }

 private:
  struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;
  enum class Outcome { Ready, Damaged, Unusable };

  explicit StoreFile(std::filesystem::path path) : path_(std::move(path)) {}
  Outcome Connect(std::vector<StoreRow>& rows);
  Outcome Fail(int code, std::string_view during);
  Outcome Load(sqlite3_stmt* select, std::vector<StoreRow>& rows);
  void Disconnect();
  int Prepare(const char* sql, Statement& statement);
  bool Run(sqlite3_stmt* statement, std::string_view during);

  std::filesystem::path path_;
  std::string lastError_;
  sqlite3* db_ = nullptr;
  Statement begin_, commit_, rollback_, put_, remove_, removeAll_;
};

}  // namespace engine
