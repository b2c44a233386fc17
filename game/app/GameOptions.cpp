/*
 * Reads the command line into GameOptions, one option at a time, and then checks the combinations.
 * The first problem stops parsing with a message in `error`; options read before it stay written,
 * so the caller should use the result only on success. When an option is repeated, the last value
 * wins.
 */
#include "game/app/GameOptions.h"

#include <charconv>
#include <string_view>

namespace {

template <class T>
bool ParseNumber(std::string_view text, T min, T max, T& out) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be a number, so "12x" and an empty text fail, as do values too large for
  // T. On failure `out` keeps its old value.
  if (error != std::errc() || end != text.data() + text.size() || value < min || value > max) return false;
  out = value;
  return true;
}

}  // namespace

bool GameOptions::Parse(int argc, const char* const* argv, GameOptions& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    const std::string_view value = hasValue ? std::string_view(argv[i + 1]) : std::string_view();
    // Checks that a value was given and accepted, then steps over it so the loop does not read it
    // as an option. In "--map 3 --headless" the 3 is skipped.
    const auto take = [&](bool ok, const char* expected) {
      if (!hasValue || !ok) {
        error = std::string(arg) + " needs " + expected;
        return false;
      }
      ++i;
      return true;
    };
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--map") {
      if (!take(ParseNumber(value, 1, 159, options.map), "a map number from 1 to 159")) return false;
    } else if (arg == "--frames") {
      // The type is spelled out because the int limits would conflict with the 64-bit field in
      // deduction.
      if (!take(ParseNumber<std::uint64_t>(value, 1, 100000000, options.frames), "a frame count from 1")) return false;
    } else if (arg == "--seed") {
      if (!take(ParseNumber<std::uint32_t>(value, 0, UINT32_MAX, options.seed), "a seed (0 to 4294967295)")) return false;
    } else if (arg == "--replay") {
      if (!take(!value.empty(), "a recording file")) return false;
      options.replay = value;
    } else if (arg == "--record") {
      if (!take(!value.empty(), "a file to record to")) return false;
      options.record = value;
    } else if (arg == "--screenshot") {
      if (!take(!value.empty(), "a PNG file")) return false;
      options.screenshot = value;
    } else if (arg == "--profile") {
      if (!take(!value.empty(), "a folder")) return false;
      options.profile = value;
    } else {
      error = "unknown option " + std::string(arg);
      return false;
    }
  }
  // Checked after the loop so that the order of the options does not matter. --frames refuses 0,
  // so a 0 here was not typed by the user.
  if (!options.screenshot.empty() && options.frames == 0) {
    error = "--screenshot needs --frames: it saves the last frame";
    return false;
  }
  if (!options.replay.empty() && !options.record.empty()) {
    error = "--replay and --record exclude each other";
    return false;
  }
  return true;
}
