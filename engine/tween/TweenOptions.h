#pragma once
#include <cstdint>

#include "engine/tween/InlineFunction.h"

namespace engine {

/// What a looping tween does at the end of each pass: start over, or run back the other way.
enum class LoopType : std::uint8_t { Restart, Yoyo };

/// Which clock drives a tween: game time (scaled; stands still at time scale 0) or real time
/// (unscaled, capped per frame like the clock so a return from the background does not finish
/// every tween at once).
enum class TweenTime : std::uint8_t { Game, Real };

/// How a rotation tween reaches its Euler target: the shortest way (each axis turns by at most
/// 180 degrees) or literally from the current angles to the given ones (720 makes two turns).
enum class RotateMode : std::uint8_t { Shortest, Full };

/// A tween callback. Captures up to 48 bytes are stored without a heap allocation.
using TweenCallback = InlineFunction<void()>;

/// Names a tween in the pool of one world. Stale ids (tween ended, world gone) resolve to nothing.
struct TweenId {
  std::uint32_t index = UINT32_MAX;
  std::uint32_t generation = 0;
  std::uint32_t pool = 0;
};

}  // namespace engine
