#pragma once
#include "engine/tween/TweenPool.h"
#include "engine/tween/TweenPoseHook.h"

namespace engine {

/// Moves tweens along their timelines: loops, yoyo, easing, and the play head of sequences with
/// their children and callbacks. Callbacks run synchronously and may kill, pause or create any
/// tween; every step re-checks that the tween it works on is still alive afterwards.
class TweenTimeline {
 public:
  /// Tolerance on reaching an end, so float frame deltas that sum to a hair under the duration
  /// still finish on the frame they should.
  static constexpr double kEpsilon = 1e-6;

  explicit TweenTimeline(TweenPool& pool) : pool_(pool) {}
  void SetPoseHook(TweenPoseHook* hook) { hook_ = hook; }

  /// Takes start values and runs OnStart. False when the tween is gone afterwards.
  bool Start(TweenSlot& slot);
  /// Moves a root tween to `time` on its timeline and runs OnUpdate. Returns true when the tween
  /// is still alive and has reached its end (the caller then completes it).
  bool MoveRoot(TweenSlot& slot, double time);
  /// Makes endless loops end with the current pass; returns the time of the tween's end.
  double EndAfterThisPass(TweenSlot& slot) const;

 private:
  float Eased(const TweenSlot& slot, double progress) const;
  /// Writes a plain tween's pose at `time`; sets `done` when that is its end.
  void Pose(TweenSlot& slot, double time, bool& done);
  void MoveChild(TweenSlot& child, double time);
  /// Moves a sequence's play head to `time`, pass by pass. False when the sequence is gone.
  bool MoveSequence(TweenSlot& sequence, double time, bool& done);
  /// Moves within one pass from `fromTime` to `toTime` (times within the pass).
  bool SweepPass(TweenSlot& sequence, std::int64_t pass, double fromTime, double toTime, bool inclusive);
  /// Moves the play head from `a` to `b` (positions in the sequence, either direction).
  bool Sweep(TweenSlot& sequence, double a, double b, bool inclusive);
  /// Puts every child that has run back to its start, last first (a restart loop).
  bool Rewind(TweenSlot& sequence);
  bool Alive(const TweenSlot& slot, std::uint32_t generation) const {
    return slot.state == TweenSlot::State::Live && slot.generation == generation;
  }
  bool Backward(const TweenSlot& slot, std::int64_t pass) const {
    return slot.loopType == LoopType::Yoyo && pass % 2 == 1;
  }

  TweenPool& pool_;
  TweenPoseHook* hook_ = nullptr;
};

}  // namespace engine
