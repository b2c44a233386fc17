#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/TrackEntry.h"

namespace engine {

class Skeleton;

/// Plays a skeleton's animations on numbered tracks (0 the body, higher tracks on top of it).
///  - SetAnimation replaces the track's entry at once and starts it from time 0, even when the same
///    name is playing (callers guard with IsPlaying). Replaced entries never complete.
///  - AddAnimation queues an entry after the last one of the track: it starts when the entry before
///    it ends (a once entry at its end, a looping one at the end of its current pass), plus `delay`
///    seconds. On an empty track it starts at once, after `delay`.
///  - SetEmptyAnimation fades the track out over `mixDuration` seconds; that entry completes when
///    the fade is over and the track is then empty.
///  - ClearTrack / ClearTracks stop at once and keep the pose as it is.
///  - An entry with a mix duration fades in over the one it replaces; when it replaces one without
///    a mix, what only the old one animated snaps back to the setup pose.
/// Callbacks (entry completion, named events) are collected during Update and run after it, in the
/// order they happened. Events fire once per pass of the current entry when its time passes theirs;
/// entries fading out fire nothing. Steady-state updates do not allocate. Main thread only; never
/// call Update or Apply from inside a callback.
class AnimationState {
 public:
  using EventListener = std::function<void(TrackEntry& entry, const std::string& eventName)>;
  static constexpr int kMaxTracks = 16;

  explicit AnimationState(std::shared_ptr<const SkeletonData> data);
  ~AnimationState();
  AnimationState(const AnimationState&) = delete;
  AnimationState& operator=(const AnimationState&) = delete;

  /// These return nullptr, after logging, for an unknown animation name or a track outside
  /// 0..kMaxTracks-1.
  TrackEntry* SetAnimation(int track, std::string_view animationName, bool loop);
  TrackEntry* AddAnimation(int track, std::string_view animationName, bool loop, float delay = 0);
  TrackEntry* SetEmptyAnimation(int track, float mixDuration);
  TrackEntry* AddEmptyAnimation(int track, float mixDuration, float delay = 0);
  void ClearTrack(int track);
  void ClearTracks();

  /// The track's current entry (the one playing or holding its last pose), nullptr when empty.
  TrackEntry* GetCurrent(int track) const;
  /// The current entry's animation name, "" when the track is empty.
  std::string_view CurrentName(int track) const;
  bool IsPlaying(int track, std::string_view animationName) const { return CurrentName(track) == animationName; }

  /// Advances every track by `delta` seconds times the time scales, then runs the callbacks.
  void Update(float delta);
  /// Poses `skeleton` (made from the same data) from the tracks, lowest track first.
  void Apply(Skeleton& skeleton);

  /// Multiplies every track's time; 0 freezes the pose where it is.
  float timeScale = 1;
  /// Mix duration given to new entries (not to empty animations, which name their own).
  float defaultMix = 0;

  /// Called for every named event of every track. Returns an id for RemoveEventListener.
  int AddEventListener(EventListener listener);
  void RemoveEventListener(int id);

  const SkeletonData& data() const { return *data_; }

 private:
  struct Notice {
    TrackEntry* entry;
    std::int32_t event;  // -1 = completion
  };
  struct Listener {
    int id;
    EventListener call;
  };

  static const Animation& EmptyAnimation();
  /// How far an entry has faded in over the one it replaced, 0..1.
  static float MixProgress(const TrackEntry& entry);
  TrackEntry* Start(int track, const Animation& animation, bool loop);
  TrackEntry* Queue(int track, const Animation& animation, bool loop, float delay);
  const Animation* Find(std::string_view name) const;
  bool CheckTrack(int track) const;
  TrackEntry* Acquire(const Animation& animation, int track, bool loop);
  void Begin(int track, TrackEntry& entry, TrackEntry* previous);
  void ScheduleNext(TrackEntry& entry);
  void UpdateMixing(TrackEntry& entry, float delta);
  void AdvanceTrack(std::size_t track, float delta);
  void Advance(TrackEntry& entry, float step);
  void QueueEvents(TrackEntry& entry, float from, float to);
  void ApplyMixingFrom(Skeleton& skeleton, TrackEntry& from, float weight);
  void Dispose(TrackEntry* entry, bool interrupted, bool resetPose);
  void DisposeChain(TrackEntry* entry, bool interrupted, bool resetPose);
  void DisposeQueue(TrackEntry* entry);
  void Free(TrackEntry* entry);
  void Dispatch();

  std::shared_ptr<const SkeletonData> data_;
  std::vector<TrackEntry*> tracks_;
  std::vector<std::unique_ptr<TrackEntry>> pool_;
  std::vector<TrackEntry*> free_;
  std::vector<TrackEntry*> retired_;  // ended during an update or dispatch; freed after the callbacks
  std::vector<const Animation*> pendingResets_;
  std::vector<Notice> notices_;
  std::vector<Listener> listeners_;
  std::vector<Listener> addedListeners_;
  int nextListenerId_ = 1;
  bool updating_ = false;
  bool dispatching_ = false;
};

}  // namespace engine
