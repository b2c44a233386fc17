#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// The one log of the process. Lines go to stderr (Warning and Error) or stdout (Info) and to every
/// installed sink. Main thread only, like all game code.
class Log {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  using Sink = std::function<void(const Line&)>;

  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  /// Installs a sink that sees every later line; returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  /// Silences the console copy (tests keep their output readable); sinks still see every line.
  static void SetConsoleEnabled(bool enabled);
};

/// Records every line written while it lives; tests assert on what was logged.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Log::Line>& Lines() const { return lines_; }
  /// True when some line of that level contains the text.
  bool Contains(std::string_view text, LogLevel level) const;
  bool Contains(std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<Log::Line> lines_;
  int sinkId_;
};

}  // namespace engine
