#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

/// The local, append-only record of every event sent: one JSON line per event. Lines are only ever
/// added at the end (O_APPEND), never rewritten, so a crash can at worst cut the last line short.
/// One thread at a time.
class EventLogFile {
 public:
  explicit EventLogFile(std::filesystem::path path) : path_(std::move(path)) {}
  ~EventLogFile();
  EventLogFile(const EventLogFile&) = delete;
  EventLogFile& operator=(const EventLogFile&) = delete;

  /// Appends `lines` (whole lines, each ending in '\n'), opening the file (and making its folder)
  /// first when needed. False with LastError() set when the file cannot be written; a later call
  /// tries again.
  bool Append(std::string_view lines);
  /// Flushes what was appended to the disk (shutdown).
  void Sync();

  const std::filesystem::path& Path() const { return path_; }
  const std::string& LastError() const { return lastError_; }

 private:
  bool Open();
  void Close();

  std::filesystem::path path_;
  std::string lastError_;
  int fd_ = -1;
};

}  // namespace platform
