#pragma once
#include <cstdint>
#include <string>

class GameManager;

/// The one line a headless run prints when it ends, for bots, end-to-end tests and benchmarks:
/// {"map":N,"outcome":"win"|"dead"|"timeout"|"quit","timeLeft":T,"score":S,"coins":C,"stars":K,
///  "frames":F,"checkpoints":P}. A map that cannot load ends as "error".
struct RunSummary {
  int map = 0;
  std::string outcome = "quit";
  int timeLeft = 0;
  int score = 0;
  int coins = 0;
  int stars = 0;
  std::uint64_t frames = 0;
  int checkpoints = 0;

  /// The session's state now (checkpoints of the loaded map, when it still stands).
  void Take(GameManager& manager);
  std::string ToJson() const;
};
