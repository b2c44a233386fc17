#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/time/Clock.h"
#include "engine/time/Routine.h"

namespace engine {

/// Names a started routine. Stays safe to use after the routine has ended.
struct RoutineHandle {
  std::uint32_t index = UINT32_MAX;
  std::uint32_t generation = 0;
  explicit operator bool() const { return index != UINT32_MAX; }
};

/// Runs routines and delayed calls. Routines belong to a host (the scene object they run on) and an
/// owner (the component that started them): the scene stops a host's routines when the object is
/// switched off or destroyed. Delayed calls run on game time and are cancelled only with their
/// owner's destruction. Main thread only.
class RoutineScheduler {
 public:
  static RoutineScheduler& Main();
  static void SetMain(RoutineScheduler* scheduler);

  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  /// Runs the routine at once up to its first wait; returns a handle (reads as ended when the
  /// routine finished synchronously).
  RoutineHandle Start(Routine routine, std::uint64_t hostKey, std::uint64_t ownerKey);
  /// Ends a routine. Safe from inside that routine (it ends at its next wait) and on stale handles.
  void Stop(RoutineHandle handle);
  void StopHost(std::uint64_t hostKey);
  void StopOwner(std::uint64_t ownerKey);
  bool IsRunning(RoutineHandle handle) const;
  std::size_t RunningCount() const { return running_; }

  /// Calls `call` after `delay` seconds of game time unless the owner is cancelled first.
  void ScheduleCall(std::uint64_t ownerKey, float delay, std::function<void()> call);
  void CancelCalls(std::uint64_t ownerKey);
  bool HasScheduledCall(std::uint64_t ownerKey) const;

  /// The routine phase of a frame: resumes routines whose waits are over and runs due calls.
  void Tick(const Clock& clock);
  /// The end-of-frame phase: resumes routines waiting for the end of the frame.
  void RunEndOfFrame();
  /// Destroys every routine and call without running them.
  void Clear();

  /// Used by the wait awaiters.
  void Suspend(std::coroutine_handle<> handle, const RoutineWait& wait);

 private:
  struct Entry {
    Routine::Handle root;
    std::coroutine_handle<> current;
    std::uint64_t host = 0;
    std::uint64_t owner = 0;
    RoutineWait wait;
    std::uint64_t waitFrame = 0;
    std::uint64_t waitEndPass = 0;
    float elapsed = 0;
    std::uint32_t generation = 0;
    bool live = false;
    bool resuming = false;
    bool stopRequested = false;
  };
  struct Call {
    std::uint64_t owner;
    float remaining;
    std::function<void()> call;
  };

  void Resume(std::uint32_t index);
  void Destroy(std::uint32_t index);
  bool IsDue(Entry& entry, const Clock& clock);

  std::vector<Entry> entries_;
  std::vector<std::uint32_t> freeEntries_;
  std::vector<Call> calls_;
  std::vector<Call> dueCalls_;
  std::size_t running_ = 0;
  std::uint32_t current_ = UINT32_MAX;
  std::uint64_t frame_ = 0;
  std::uint64_t endPass_ = 0;
};

}  // namespace engine
