#pragma once
#include <cstdint>
#include <string>

/// The command line of the game:
///   quimo [--headless] [--map N] [--replay FILE | --record FILE] [--frames N [--screenshot PNG]] [--seed S]
///         [--profile DIR]
struct GameOptions {
  bool headless = false;
  /// The map to start in (1..159); 0: the highest unlocked one.
  int map = 0;
  std::string replay;
  std::string record;
  /// Frames to run at most; 0: until the run ends (headless) or the window closes.
  std::uint64_t frames = 0;
  std::uint32_t seed = 1;
  /// Windowed runs with --frames: a PNG of the last frame.
  std::string screenshot;
  /// The saved-progress folder; empty: the player's own.
  std::string profile;

  /// False with `error` saying what is wrong; `options` is then unspecified.
  static bool Parse(int argc, const char* const* argv, GameOptions& options, std::string& error);
  static constexpr const char* kUsage =
      "usage: quimo [--headless] [--map N] [--replay FILE | --record FILE] [--frames N [--screenshot PNG]] [--seed S] [--profile DIR]";
};
