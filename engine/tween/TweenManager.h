#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/app/World.h"
#include "engine/tween/TweenPool.h"
#include "engine/tween/TweenPoseHook.h"
#include "engine/tween/TweenTimeline.h"

namespace engine {

/// The tween engine of one world: owns the pooled tweens and advances them once per frame in the
/// AfterUpdate phase (after every Update, before routines), game-time tweens by the scaled delta and
/// real-time ones by the unscaled delta. Made on first use through World::Service, so every world
/// starts with none. Game code uses the Tweens facade and Tween / Sequence handles, not this class.
///
/// Each frame a tween is stepped: nothing while paused or at a zero delta; its delay runs down
/// (the rest of that frame's time goes into the tween); on its first step it takes its start
/// values and runs OnStart; then it is posed and OnUpdate runs; at its end OnComplete runs, then
/// OnKill, and its handles go stale. A tween whose target object has been destroyed ends silently:
/// no callback runs. Tweens created during the tween phase are first stepped on the next frame.
class TweenManager final : public WorldService, public FrameSystem {
 public:
  /// The current world's manager, made on first use.
  static TweenManager& Current();
  /// The current world's manager if one has been made, else nullptr.
  static TweenManager* Find();

  TweenManager();
  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  void OnFrame(FramePhase phase) override;

  /// A new root tween slot of `kind`, stepped from the next tween phase on.
  TweenSlot& Create(TweenKind kind);
  TweenSlot* Resolve(TweenId id) { return pool_.Resolve(id); }
  TweenId IdOf(const TweenSlot& slot) const { return pool_.IdOf(slot); }
  TweenSlot& At(std::uint32_t index) { return pool_.At(index); }

  /// Ends a root tween: with `complete`, it first jumps to its end and runs OnComplete. Then OnKill.
  void Kill(TweenSlot& slot, bool complete);
  /// Places `child` (a new, unstarted, plain tween or callback) on `sequence`'s timeline at `at`
  /// seconds. Refused with an error once the sequence has started.
  bool Insert(TweenSlot& sequence, TweenSlot& child, double at);

  /// By target key: every root tween (or sequence) created for, or given, that key.
  int KillTarget(const void* key, bool complete);
  int PauseTarget(const void* key);
  int PlayTarget(const void* key);
  bool IsTweening(const void* key) const;
  int KillAll(bool complete);

  /// See TweenPoseHook. Not owned; pass nullptr to remove.
  void SetPoseHook(TweenPoseHook* hook) { timeline_.SetPoseHook(hook); }
  /// Live tweens, sequence children and callbacks included.
  std::size_t liveCount() const { return pool_.liveCount(); }
  std::size_t capacity() const { return pool_.capacity(); }

 private:
  void Step(TweenSlot& slot, float gameDelta, float realDelta);
  void Complete(TweenSlot& slot);
  void Release(TweenSlot& slot, bool runOnKill);
  static bool Alive(const TweenSlot& slot, std::uint32_t generation) {
    return slot.state == TweenSlot::State::Live && slot.generation == generation;
  }
  bool IsRoot(const TweenSlot& slot) const {
    return slot.state == TweenSlot::State::Live && slot.parent == TweenSlot::kNone;
  }
  /// Drops ended tweens from the root list, then recycles their slots.
  void Tidy();
  template <class Action>
  int ForEachRootWithKey(const void* key, Action action);

  World& world_;
  TweenPool pool_;
  TweenTimeline timeline_;
  std::vector<std::uint32_t> roots_;  // root tweens in creation order; ended ones until Tidy
};

}  // namespace engine
