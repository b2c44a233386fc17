/*
 * Copies the session's results into plain fields and turns them into one line of JSON. Take
 * overwrites its fields and adds nothing up, so it can run after each frame; map and frames are
 * left to the caller.
 */
#include "game/app/RunSummary.h"

#include <nlohmann/json.hpp>

#include "game/core/GameManager.h"
#include "game/core/map/Map.h"

void RunSummary::Take(GameManager& manager) {
  switch (manager.outcome()) {
    case SessionOutcome::Won: outcome = "win"; break;
    case SessionOutcome::Dead: outcome = "dead"; break;
    case SessionOutcome::TimedOut: outcome = "timeout"; break;
    case SessionOutcome::LoadFailed: outcome = "error"; break;
    // A run stopped by its frame limit has no outcome and is reported as "quit" too.
    case SessionOutcome::None: outcome = "quit"; break;
  }
  timeLeft = manager.GetCurrentTime();
  score = manager.scoreInCurrentMap;
  coins = GameManager::coinCountInMap;
  stars = manager.starInCurrentMap;
  // Without a loaded map the count from the last call is kept.
  if (manager.currentMap) checkpoints = static_cast<int>(manager.currentMap->listCheckpoint.size());
}

std::string RunSummary::ToJson() const {
  // Keys in the order the line is documented, not sorted.
  return nlohmann::ordered_json{{"map", map},        {"outcome", outcome}, {"timeLeft", timeLeft},
                                {"score", score},    {"coins", coins},     {"stars", stars},
                                {"frames", frames},  {"checkpoints", checkpoints}}
      .dump();
}
