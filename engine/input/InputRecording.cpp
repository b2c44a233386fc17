/*
 * Converts input recordings between their line-based text form and a list of entries, in memory or
 * through files. Loading reads the whole file and hands it to the parser, which strips comments,
 * splits each line into words and checks it before appending an entry. Writing walks the entries
 * and produces the same line format. Both directions share one set of phase and button names.
 */
#include "engine/input/InputRecording.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

// Indexed by PointerPhase when writing and turned back into it when parsing, so the order must
// follow that enum: "move" is index 1, PointerPhase::Move.
constexpr std::string_view kPhases[] = {"down", "move", "up", "cancel"};

// The returned views point into the text behind `line`, so they are valid only while that text
// lives. A carriage return counts as a blank, which lets files with CRLF line ends parse.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

template <class T>
bool Number(std::string_view word, T& value) {
  // The number must fill the whole word: "12x" fails although 12 could be read. A frame is
  // unsigned, so "-1" fails too.
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  return ec == std::errc() && end == word.data() + word.size();
}

// One line into `entry`; returns the problem, or an empty text when the line is good.
std::string ParseLine(const std::vector<std::string_view>& w, InputRecording::Entry& entry) {
  if (!Number(w[0], entry.frame)) return "the frame '" + std::string(w[0]) + "' is not a whole number";
  if (w.size() >= 2 && w[1] == "pointer") {
    if (w.size() != 6) return "a pointer line is: frame pointer id down|move|up|cancel x y";
    entry.isPointer = true;
    if (!Number(w[2], entry.pointer.pointerId) || entry.pointer.pointerId < 0) return "bad pointer id";
    bool known = false;
    for (int p = 0; p < 4; ++p) {
      if (w[3] == kPhases[p]) {
        entry.pointer.phase = static_cast<PointerPhase>(p);
        known = true;
      }
    }
    if (!known) return "unknown pointer phase '" + std::string(w[3]) + "'";
    if (!Number(w[4], entry.pointer.position.x) || !Number(w[5], entry.pointer.position.y)) return "bad position";
    return {};
  }
  if (w.size() != 3) return "a button line is: frame button press|release";
  const auto button = ParseInputButton(w[1]);
  if (!button) return "unknown button '" + std::string(w[1]) + "'";
  entry.button = *button;
  if (w[2] != "press" && w[2] != "release") return "expected press or release, got '" + std::string(w[2]) + "'";
  entry.pressed = w[2] == "press";
  return {};
}

}  // namespace

bool InputRecording::Parse(std::string_view text, InputRecording& out, std::string& error) {
  InputRecording result;
  std::size_t lineNumber = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    // A last line without a newline ends at text.size(); start then moves one past it, which stops
    // the loop.
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    ++lineNumber;
    start = end + 1;
    if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    const auto words = Words(line);
    if (words.empty()) continue;
    Entry entry;
    std::string problem = ParseLine(words, entry);
    // Equal frames are fine, since several events can share one. A step backwards is refused
    // because playback walks the entries with a single forward cursor.
    if (problem.empty() && !result.entries.empty() && entry.frame < result.entries.back().frame) {
      problem = "frame " + std::to_string(entry.frame) + " comes after frame " +
                std::to_string(result.entries.back().frame);
    }
    if (!problem.empty()) {
      error = "line " + std::to_string(lineNumber) + ": " + problem;
      return false;
    }
    result.entries.push_back(entry);
  }
  out = std::move(result);
  return true;
}

bool InputRecording::Load(const std::filesystem::path& path, InputRecording& out, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path.string();
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (!Parse(text.str(), out, error)) {
    error = path.string() + ", " + error;
    return false;
  }
  return true;
}

std::string InputRecording::ToText() const {
  std::ostringstream out;
  for (const Entry& e : entries) {
    out << e.frame << ' ';
    if (e.isPointer) {
      out << "pointer " << e.pointer.pointerId << ' ' << kPhases[static_cast<int>(e.pointer.phase)] << ' '
          << e.pointer.position.x << ' ' << e.pointer.position.y << '\n';
    } else {
      out << InputButtonName(e.button) << (e.pressed ? " press\n" : " release\n");
    }
  }
  return out.str();
}

bool InputRecording::Save(const std::filesystem::path& path) const {
  std::ofstream out(path);
  out << ToText();
  return static_cast<bool>(out);
}

}  // namespace engine
