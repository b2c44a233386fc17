#pragma once
#include <cstdint>
#include <random>

namespace engine {

/// The game's one random source. Seeded by the world, so a headless run replays exactly.
class Random {
 public:
  static void Seed(std::uint32_t seed) { Engine().seed(seed); }
  /// Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Engine());
  }
  /// Uniform float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(Engine());
  }
  static float Value() { return Range(0.0f, 1.0f); }
  static std::mt19937& Engine() {
    static std::mt19937 engine(20261223u);
    return engine;
  }
};

}  // namespace engine
