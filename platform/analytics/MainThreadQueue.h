#pragma once
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/app/World.h"

namespace platform {

/// Carries work from the service threads onto the game's main thread. Any thread may Post; the
/// posted calls run on the main thread, in posting order, when the queue is drained: every frame at
/// the Input phase once it is added to a world as a frame system, or by calling Drain. A call posted
/// while draining runs at the next drain, so a continuation that posts another waits one frame.
class MainThreadQueue final : public engine::FrameSystem {
 public:
  /// Thread-safe.
  void Post(std::function<void()> call);
  /// Runs what was posted before this call. Main thread only; a call made from inside a posted call
  /// does nothing.
  void Drain();
  /// Forgets everything posted and not yet run (shutdown: the game objects they would touch are gone).
  void Clear();
  /// Thread-safe.
  std::size_t PendingCount() const;

  void OnFrame(engine::FramePhase) override { Drain(); }

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
  std::vector<std::function<void()>> running_;
  bool draining_ = false;
};

}  // namespace platform
