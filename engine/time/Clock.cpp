/*
 * Advances the frame clock and holds the replaceable main instance, which is a built-in one by
 * default.
 */
#include "engine/time/Clock.h"

#include <algorithm>

namespace engine {
namespace {
Clock gDefaultClock;
Clock* gMainClock = &gDefaultClock;
}  // namespace

Clock& Clock::Main() { return *gMainClock; }
void Clock::SetMain(Clock* clock) { gMainClock = clock != nullptr ? clock : &gDefaultClock; }

void Clock::BeginFrame(double realDelta) {
  realDelta = std::max(0.0, realDelta);
  realtimeSinceStartup += realDelta;
  // A 2 s stall under the default cap gives 1/3 s, or about 0.167 s of game time at scale 0.5.
  unscaledDeltaTime = static_cast<float>(std::min(realDelta, static_cast<double>(maxDelta)));
  deltaTime = unscaledDeltaTime * timeScale;
  unscaledTime += unscaledDeltaTime;
  time += deltaTime;
  ++frameCount;
}

// Restores timeScale and maxDelta too.
void Clock::Reset() { *this = Clock{}; }

}  // namespace engine
