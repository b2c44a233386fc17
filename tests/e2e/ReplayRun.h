#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/math/Vec.h"

/// One headless play-through of a shipped map from a recording, in the current world, as the game
/// binary runs it (the real scene, lockstep loads, the fixed delta): the hero's position after
/// every frame and how the run ended ("win", "dead", "timeout", "quit" when `maxFrames` ran out).
struct ReplayRun {
  std::vector<engine::Vec3> heroPositions;
  std::string outcome;
  int timeLeft = 0;

  static ReplayRun Play(int map, const std::filesystem::path& recording, int maxFrames);
};
