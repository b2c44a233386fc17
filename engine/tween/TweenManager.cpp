/*
 * Steps the root tweens of a world once per frame and ends them. OnFrame hands each live root to
 * Step, which uses up the delay, starts the tween and lets timeline_ pose it; Complete and Kill
 * lead to Release. Callbacks can kill or create tweens along the way, so a released slot is only
 * marked dead, and Tidy later drops it from roots_ and recycles it. Code that goes on after a
 * callback therefore checks that the slot is still live.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"

namespace engine {
namespace {
// Enough for a busy screen; the pool grows by blocks past it and keeps what it grew.
constexpr std::size_t kInitialCapacity = 256;

bool TargetGone(const TweenSlot& slot) {
  return slot.linked && !Object::IsAlive(slot.link);
}
}  // namespace

TweenManager& TweenManager::Current() {
  return World::Current().Service<TweenManager>();
}

TweenManager* TweenManager::Find() {
  return World::HasCurrent() ? World::Current().FindService<TweenManager>() : nullptr;
}

TweenManager::TweenManager() : world_(World::Current()), pool_(kInitialCapacity), timeline_(pool_) {
  roots_.reserve(pool_.capacity());
  world_.AddSystem(*this, FramePhase::AfterUpdate);
}

TweenManager::~TweenManager() {
  world_.RemoveSystem(*this);
}

TweenSlot& TweenManager::Create(TweenKind kind) {
  TweenSlot& slot = pool_.Acquire();
  slot.kind = kind;
  roots_.push_back(slot.index);
  return slot;
}

void TweenManager::OnFrame(FramePhase phase) {
  if (phase != FramePhase::AfterUpdate) return;
  // Clears out what was killed, or taken into a sequence, since the last frame.
  Tidy();
  const float gameDelta = world_.clock().deltaTime;
  const float realDelta = world_.clock().unscaledDeltaTime;
  // Only the tweens that exist now; those made by callbacks start next frame.
  const std::size_t count = roots_.size();
  // Walk by index: a callback that creates a tween appends to roots_, which may reallocate and
  // would break iterators.
  for (std::size_t i = 0; i < count; ++i) {
    TweenSlot& slot = pool_.At(roots_[i]);
    if (IsRoot(slot)) Step(slot, gameDelta, realDelta);
  }
  Tidy();
}

void TweenManager::Step(TweenSlot& slot, float gameDelta, float realDelta) {
  if (slot.paused) return;
  if (TargetGone(slot)) {
    Release(slot, false);
    return;
  }
  double delta = slot.time == TweenTime::Real ? realDelta : gameDelta;
  if (delta <= 0) return;
  if (slot.delayElapsed < slot.delay) {
    slot.delayElapsed += delta;
    if (slot.delayElapsed < slot.delay - TweenTimeline::kEpsilon) return;
    // Time left over after the delay goes into the tween: with a delay of 0.5, 0.48 already waited
    // and a step of 0.05, the tween advances by 0.03.
    delta = std::max(0.0, slot.delayElapsed - slot.delay);
  }
  if (!slot.started && !timeline_.Start(slot)) return;
  slot.elapsed += delta;
  // While this is set, a Kill with complete from a callback only sets finishRequested, so the
  // tween is not finished in the middle of its own move.
  slot.moving = true;
  const bool done = timeline_.MoveRoot(slot, slot.elapsed);
  slot.moving = false;
  if (IsRoot(slot) && (done || slot.finishRequested)) Complete(slot);
}

void TweenManager::Complete(TweenSlot& slot) {
  // Stops a second completion asked for from onStart or onComplete while the first is under way.
  if (slot.finishing) return;
  if (TargetGone(slot)) {
    Release(slot, false);
    return;
  }
  slot.finishing = true;
  const auto generation = slot.generation;
  if (!slot.started && !timeline_.Start(slot)) return;
  const double end = timeline_.EndAfterThisPass(slot);
  // A normal finish has already posed the end, so only an early one jumps there, with its delay
  // counted as served.
  if (slot.elapsed < end - TweenTimeline::kEpsilon) {
    slot.delayElapsed = slot.delay;
    slot.elapsed = end;
    slot.moving = true;
    timeline_.MoveRoot(slot, end);
    slot.moving = false;
    if (!Alive(slot, generation)) return;
  }
  if (slot.onComplete) {
    slot.onComplete();
    if (!Alive(slot, generation)) return;
  }
  Release(slot, true);
}

void TweenManager::Kill(TweenSlot& slot, bool complete) {
  if (slot.state != TweenSlot::State::Live) return;
  if (TargetGone(slot)) {
    Release(slot, false);  // its callbacks would reach a destroyed object
  } else if (!complete) {
    Release(slot, true);
  } else if (slot.moving) {
    slot.finishRequested = true;
  } else {
    Complete(slot);
  }
}

void TweenManager::Release(TweenSlot& slot, bool runOnKill) {
  if (slot.state != TweenSlot::State::Live) return;
  for (std::uint32_t index = slot.firstChild; index != TweenSlot::kNone;) {
    TweenSlot& child = pool_.At(index);
    index = child.nextSibling;
    pool_.Release(child);
  }
  // Marking the slot dead first makes its handles stale before onKill runs, so a Kill from inside
  // that callback finds nothing.
  pool_.Release(slot);
  // The slot is only recycled at Tidy, so its callback can still run here.
  if (runOnKill && slot.onKill) slot.onKill();
}

bool TweenManager::Insert(TweenSlot& sequence, TweenSlot& child, double at) {
  const char* problem = nullptr;
  if (sequence.kind != TweenKind::Sequence) {
    problem = "not a sequence";
  } else if (sequence.started) {
    problem = "the sequence has already started";
  } else if (child.kind == TweenKind::Sequence) {
    problem = "sequences do not nest";
  } else if (child.parent != TweenSlot::kNone) {
    problem = "the tween is already in a sequence";
  } else if (child.started) {
    problem = "the tween has already started";
  }
  if (problem != nullptr) {
    Log::Error(std::string("Tween sequence: cannot add a tween, ") + problem);
    return false;
  }
  if (child.Endless()) {
    Log::Warning("Tween sequence: a tween with endless loops runs once inside a sequence");
    child.loops = 1;
  }
  // Setting the parent ends its life as a root: IsRoot turns false and the next Tidy drops it from
  // roots_.
  child.parent = sequence.index;
  // The child's delay becomes part of its place: added at 1 with a delay of 0.5 and two loops of 2
  // seconds, it starts at 1.5 and stretches the sequence to at least 5.5.
  child.startAt = std::max(0.0, at) + child.delay;
  child.prevSibling = sequence.lastChild;
  if (sequence.lastChild != TweenSlot::kNone) {
    pool_.At(sequence.lastChild).nextSibling = child.index;
  } else {
    sequence.firstChild = child.index;
  }
  sequence.lastChild = child.index;
  sequence.lastStart = at;
  sequence.duration = std::max(sequence.duration, static_cast<float>(child.startAt + child.FullDuration()));
  // A sequence answers to its first child's target unless given one, and ends with that target.
  if (sequence.key == nullptr) sequence.key = child.key;
  if (!sequence.linked && child.linked) {
    sequence.link = child.link;
    sequence.linked = true;
  }
  return true;
}

// Runs the action on the live roots with this key, or on every live root when the key is null, and
// returns how many it reached.
template <class Action>
int TweenManager::ForEachRootWithKey(const void* key, Action action) {
  int count = 0;
  // Tweens made by the callbacks this runs are left alone.
  const std::size_t n = roots_.size();
  for (std::size_t i = 0; i < n; ++i) {
    TweenSlot& slot = pool_.At(roots_[i]);
    if (!IsRoot(slot) || (key != nullptr && slot.key != key)) continue;
    if (TargetGone(slot)) {
      // A new object may live at a destroyed one's address: never answer for the old one.
      Release(slot, false);
      continue;
    }
    action(slot);
    ++count;
  }
  return count;
}

int TweenManager::KillTarget(const void* key, bool complete) {
  // Null would match every root in ForEachRootWithKey, so it is stopped here.
  if (key == nullptr) return 0;
  return ForEachRootWithKey(key, [&](TweenSlot& slot) { Kill(slot, complete); });
}

int TweenManager::PauseTarget(const void* key) {
  if (key == nullptr) return 0;
  return ForEachRootWithKey(key, [](TweenSlot& slot) { slot.paused = true; });
}

int TweenManager::PlayTarget(const void* key) {
  if (key == nullptr) return 0;
  return ForEachRootWithKey(key, [](TweenSlot& slot) { slot.paused = false; });
}

bool TweenManager::IsTweening(const void* key) const {
  if (key == nullptr) return false;
  return std::any_of(roots_.begin(), roots_.end(), [&](std::uint32_t index) {
    const TweenSlot& slot = pool_.At(index);
    return IsRoot(slot) && slot.key == key && !TargetGone(slot);
  });
}

int TweenManager::KillAll(bool complete) {
  return ForEachRootWithKey(nullptr, [&](TweenSlot& slot) { Kill(slot, complete); });
}

void TweenManager::Tidy() {
  // The order matters: an index still in roots_ when its slot is acquired again would be listed
  // twice and stepped twice a frame.
  std::erase_if(roots_, [this](std::uint32_t index) { return !IsRoot(pool_.At(index)); });
  pool_.Recycle();
}

}  // namespace engine
