/*
 * Builds a sequence's timeline by resolving handles to slots and passing them to the tween manager
 * with a start time. Append, Join and Insert differ only in the time they give Add, where a
 * negative one means the current end.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {

Sequence& Sequence::Append(const Tween& tween) {
  Add(tween, kAtEnd);
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (const TweenSlot* self = Slot()) Add(tween, static_cast<float>(self->lastStart));
  return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
  // Clamped because Add would take a negative time as the end.
  Add(tween, std::max(0.0f, at));
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  TweenSlot* self = Slot();
  if (self == nullptr) return *this;
  if (self->started) {
    Log::Error("Tween sequence: cannot add an interval, the sequence has already started");
    return *this;
  }
  // The gap counts as the last item: after 2 s of tweens, a 1 s interval sets lastStart to 2 and
  // duration to 3, so a following Join starts at 2.
  self->lastStart = self->duration;
  self->duration += std::max(0.0f, seconds);
  return *this;
}

void Sequence::Add(const Tween& tween, float at) {
  TweenManager* manager = TweenManager::Find();
  TweenSlot* self = Slot();
  if (manager == nullptr || self == nullptr) return;
  TweenSlot* child = manager->Resolve(tween.id());
  if (child == nullptr) {
    Log::Error("Tween sequence: cannot add a tween that has already ended");
    return;
  }
  manager->Insert(*self, *child, at < 0 ? self->duration : at);
}

void Sequence::AddCallback(float at, TweenCallback callback) {
  TweenManager* manager = TweenManager::Find();
  TweenSlot* self = Slot();
  if (manager == nullptr || self == nullptr) return;
  TweenSlot& call = manager->Create(TweenKind::Callback);
  call.onComplete = std::move(callback);
  // The slot already exists, so a refused insert has to kill it.
  if (!manager->Insert(*self, call, at < 0 ? self->duration : std::max(0.0f, at))) manager->Kill(call, false);
}

}  // namespace engine
