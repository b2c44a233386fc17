#pragma once
#include <string>

#include "engine/math/Vec.h"

namespace engine {

/// One camera shake: the camera is thrown `vibrato` times towards points at `strength` (world
/// units, per axis) in turning directions, each throw weaker than the last, and eased towards them
/// over `smoothness` seconds; after `duration` seconds it is back where it was.
struct ShakePreset {
  std::string name;
  Vec2 strength{0.3f, 0.3f};
  float duration = 0.5f;
  int vibrato = 10;
  /// 0: each throw exactly opposite the last; 1: any direction.
  float randomness = 0.1f;
  float smoothness = 0.1f;
  /// Degrees of the first throw; below 0 picks one at random.
  float initialAngle = -1;
  /// Degrees of turn per axis at full strength (0: no turning).
  Vec3 rotation{};
  /// Real time instead of game time (a game-time shake stands still while the game is paused).
  bool ignoreTimeScale = false;
};

}  // namespace engine
