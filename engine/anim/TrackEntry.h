#pragma once
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/anim/Animation.h"

namespace engine {

/// One animation played on one track of an AnimationState, from SetAnimation or AddAnimation.
/// Entries are pooled by their state: a pointer stays valid while the entry is current, queued or
/// fading out, and until the callbacks of the update that ended it have run; do not keep one
/// beyond that.
class TrackEntry {
 public:
  const Animation& animation() const { return *animation_; }
  /// The animation's name; "<empty>" for an empty animation.
  std::string_view AnimationName() const { return animation_->name(); }
  int trackIndex() const { return track_; }
  bool loop() const { return loop_; }
  bool IsEmptyAnimation() const { return empty_; }

  /// Seconds this entry has played, scaled by the time scales.
  float trackTime() const { return trackTime_; }
  /// Where in the animation it is: wraps for a looping entry, holds at the end for a once entry.
  float AnimationTime() const;
  /// One pass: the animation's duration, or the mix duration for an empty animation.
  float Duration() const { return empty_ ? mixDuration_ : animation_->duration(); }
  /// A once entry that reached its end (it keeps its last pose until replaced).
  bool IsComplete() const { return completed_; }

  /// Seconds over which this entry fades in over the one it replaces (and, for an empty
  /// animation, fades the track out). Set it before the next update of the state.
  float mixDuration() const { return mixDuration_; }
  void SetMixDuration(float seconds) { mixDuration_ = seconds < 0 ? 0 : seconds; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

  /// Called at the end of a once entry, and at the end of every pass of a looping one (as a
  /// skeletal runtime does); never for an entry replaced or cleared before that end. Runs after
  /// the state's update, so it may set or queue animations on any track (even its own) and clear
  /// tracks. Replaces any earlier callback of this entry.
  TrackEntry& OnComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return *this;
  }

 private:
  friend class AnimationState;

  const Animation* animation_ = nullptr;
  int track_ = 0;
  bool loop_ = false;
  bool empty_ = false;
  bool live_ = false;
  bool advanced_ = false;     // has had an update since it became current
  bool completed_ = false;    // once entry reached its end
  bool interrupted_ = false;  // replaced or cleared: no more callbacks
  bool mixingOut_ = false;    // being faded out by the entry that replaced it
  float trackTime_ = 0;
  float startDelay_ = 0;      // wait before playing when it started on an empty track
  float queueDelay_ = 0;      // extra wait after the previous entry's end when queued
  float nextStart_ = 0;       // trackTime at which `next_` takes over
  float mixTime_ = 0;
  float mixDuration_ = 0;
  float timeScale_ = 1;
  std::int64_t passes_ = 0;   // completed passes of a looping entry
  TrackEntry* next_ = nullptr;
  TrackEntry* mixingFrom_ = nullptr;
  std::vector<std::uint8_t> hold_;  // per timeline of a fading-out entry: also keyed by its successor
  std::function<void()> onComplete_;
};

}  // namespace engine
