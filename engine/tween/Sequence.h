#pragma once
#include <utility>

#include "engine/tween/Tween.h"

namespace engine {

/// Handle of a sequence: a timeline of tweens and callbacks, built right after Tweens::Sequence()
/// and before its first step (adding later is refused with an error). The tweens it holds stop
/// running on their own; they take their start values when the play head first reaches them.
/// Loops restart (every tween back to its start) or yoyo (the play head runs back, callbacks fire
/// again on the way). Unless given a target, a sequence answers to its first tween's target and
/// ends silently when that target is destroyed. Sequences do not nest.
class Sequence : public TweenHandle<Sequence> {
 public:
  Sequence() = default;
  explicit Sequence(TweenId id) : TweenHandle(id) {}
  operator Tween() const { return Tween(id_); }  // NOLINT: a sequence is a tween

  /// Adds `tween` at the end of the timeline so far (its delay shifts it further).
  Sequence& Append(const Tween& tween);
  /// Adds `tween` where the last added item starts, to play alongside it.
  Sequence& Join(const Tween& tween);
  /// Adds `tween` at `at` seconds from the start.
  Sequence& Insert(float at, const Tween& tween);
  /// Extends the timeline by `seconds` of nothing.
  Sequence& AppendInterval(float seconds);
  /// A call at the end of the timeline so far / at `at` seconds.
  template <class F>
  Sequence& AppendCallback(F&& f) {
    AddCallback(kAtEnd, TweenCallback(std::forward<F>(f)));
    return *this;
  }
  template <class F>
  Sequence& InsertCallback(float at, F&& f) {
    AddCallback(at, TweenCallback(std::forward<F>(f)));
    return *this;
  }

 private:
  static constexpr float kAtEnd = -1;
  void Add(const Tween& tween, float at);
  void AddCallback(float at, TweenCallback callback);
};

}  // namespace engine
