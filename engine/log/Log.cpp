/*
 * Sends each log line to the console, unless silenced, and then to the installed sinks in the
 * order they were added, all from one process-wide state. A capture is itself a sink that lives as
 * long as its object and keeps copies of the lines for searching.
 */
#include "engine/log/Log.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {

struct SinkEntry {
  int id;
  Log::Sink sink;
};

struct LogState {
  std::vector<SinkEntry> sinks;
  int nextId = 1;
  bool console = true;
};

// Built on first use, so logging works even from static initializers in other source files.
LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
  }
  return "";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  LogState& state = State();
  if (state.console) {
    std::FILE* out = level == LogLevel::Info ? stdout : stderr;
    // The text may lack a terminating zero, so its length is passed explicitly.
    std::fprintf(out, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
  }
  if (state.sinks.empty()) return;
  const Line line{level, std::string(text)};
  for (const SinkEntry& entry : state.sinks) entry.sink(line);
}

int Log::AddSink(Sink sink) {
  LogState& state = State();
  state.sinks.push_back({state.nextId, std::move(sink)});
  return state.nextId++;
}

void Log::RemoveSink(int id) {
  auto& sinks = State().sinks;
  std::erase_if(sinks, [id](const SinkEntry& entry) { return entry.id == id; });
}

void Log::SetConsoleEnabled(bool enabled) { State().console = enabled; }

// The sink holds `this`, so the destructor must remove it. lines_ is declared before sinkId_ and
// therefore exists before the sink is installed.
LogCapture::LogCapture() : sinkId_(Log::AddSink([this](const Log::Line& line) { lines_.push_back(line); })) {}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

bool LogCapture::Contains(std::string_view text, LogLevel level) const {
  for (const Log::Line& line : lines_) {
    if (line.level == level && line.text.find(text) != std::string::npos) return true;
  }
  return false;
}

bool LogCapture::Contains(std::string_view text) const {
  for (const Log::Line& line : lines_) {
    if (line.text.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace engine
