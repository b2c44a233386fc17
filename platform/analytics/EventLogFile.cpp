/*
 * Appends text to a file through a POSIX descriptor opened on the first non-empty Append. A
 * negative fd_ means closed. A write error closes the descriptor, so the next Append opens the
 * path afresh.
 */
#include "platform/analytics/EventLogFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace platform {

EventLogFile::~EventLogFile() {
  Close();
}

bool EventLogFile::Open() {
  if (fd_ >= 0) return true;
  std::error_code error;
  if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), error);
  if (error) {
    lastError_ = "cannot make folder " + path_.parent_path().string() + ": " + error.message();
    return false;
  }
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    lastError_ = "cannot open " + path_.string() + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

void EventLogFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool EventLogFile::Append(std::string_view lines) {
  if (lines.empty()) return true;
  if (!Open()) return false;
  while (!lines.empty()) {
    const ssize_t written = ::write(fd_, lines.data(), lines.size());
    if (written < 0) {
      // A signal interrupted the call before any byte was written, so nothing is lost by repeating
      // it.
      if (errno == EINTR) continue;
      lastError_ = "cannot write " + path_.string() + ": " + std::strerror(errno);
      Close();
      return false;
    }
    // write may take fewer bytes than asked: if 60 of 100 go out, the last 40 go round again.
    lines.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

void EventLogFile::Sync() {
  if (fd_ >= 0) ::fsync(fd_);
}

}  // namespace platform
