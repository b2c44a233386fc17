#pragma once
#include <cstdint>

namespace engine {

/// The frame clock. Game time runs at `timeScale` of real time; real time ignores the scale. One
/// global scale, last write wins. Real deltas are capped (`maxDelta`) before scaling so a return
/// from the background does not finish every wait and tween in one frame.
class Clock {
 public:
  /// The clock the running world uses; tests and tools get a fresh one from the world fixture.
  static Clock& Main();
  static void SetMain(Clock* clock);

  /// Starts a new frame that took `realDelta` seconds of real time.
  void BeginFrame(double realDelta);
  void Reset();

  float timeScale = 1.0f;
  float maxDelta = 1.0f / 3.0f;

  float deltaTime = 0;          // game seconds of this frame (scaled)
  float unscaledDeltaTime = 0;  // real seconds of this frame (capped, unscaled)
  double time = 0;              // game seconds since start
  double unscaledTime = 0;      // real seconds since start, capped per frame
  double realtimeSinceStartup = 0;  // real seconds since start, uncapped
  std::uint64_t frameCount = 0;
};

/// Short read access for game code: Time::deltaTime() and friends.
namespace Time {
inline float deltaTime() { return Clock::Main().deltaTime; }
inline float unscaledDeltaTime() { return Clock::Main().unscaledDeltaTime; }
inline float timeScale() { return Clock::Main().timeScale; }
inline void SetTimeScale(float scale) { Clock::Main().timeScale = scale < 0 ? 0 : scale; }
inline double time() { return Clock::Main().time; }
inline double unscaledTime() { return Clock::Main().unscaledTime; }
inline double realtimeSinceStartup() { return Clock::Main().realtimeSinceStartup; }
inline std::uint64_t frameCount() { return Clock::Main().frameCount; }
}  // namespace Time

}  // namespace engine
