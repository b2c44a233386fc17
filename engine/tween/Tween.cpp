/*
 * Carries each call on a tween handle to the pooled slot behind it. Slot() looks the id up afresh
 * on every call, so a stale handle yields null and the call falls through. Settings are written
 * straight into the slot, pause and play flip the flag the manager reads when it steps, and Kill
 * is passed on to the manager. Two filters sit in between: Unplaced refuses timing changes once a
 * tween has started or joined a sequence, and Controllable refuses sequence children.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

TweenManager* Manager() {
  return TweenManager::Find();
}

// A sequence child has its place fixed by the sequence; changing its length now would not move
// the rest of the timeline, so it is refused.
TweenSlot* Unplaced(TweenSlot* slot, const char* what) {
  if (slot != nullptr && (slot->parent != TweenSlot::kNone || slot->started)) {
    Log::Warning(std::string("Tween: ") + what + " must be set before the tween starts or joins a sequence");
    return nullptr;
  }
  return slot;
}

}  // namespace

TweenSlot* TweenHandleBase::Slot() const {
  TweenManager* manager = Manager();
  return manager != nullptr ? manager->Resolve(id_) : nullptr;
}

bool TweenHandleBase::IsActive() const {
  return Slot() != nullptr;
}

bool TweenHandleBase::IsPlaying() const {
  TweenSlot* slot = Slot();
  if (slot == nullptr) return false;
  // The manager steps roots only, so the sequence's flag decides. One step up is enough because
  // sequences do not nest.
  if (slot->parent != TweenSlot::kNone) slot = &Manager()->At(slot->parent);
  return !slot->paused;
}

namespace {
// Kill, Pause and Play act on roots only.
TweenSlot* Controllable(TweenSlot* slot) {
  if (slot != nullptr && slot->parent != TweenSlot::kNone) {
    Log::Warning("Tween: a tween inside a sequence is controlled through its sequence");
    return nullptr;
  }
  return slot;
}
}  // namespace

void TweenHandleBase::Kill(bool complete) const {
  // Completing can run callbacks before this returns; asked for from the tween's own update
  // callback, it waits until that step is over.
  if (TweenSlot* slot = Controllable(Slot())) Manager()->Kill(*slot, complete);
}

void TweenHandleBase::Pause() const {
  if (TweenSlot* slot = Controllable(Slot())) slot->paused = true;
}

void TweenHandleBase::Play() const {
  if (TweenSlot* slot = Controllable(Slot())) slot->paused = false;
}

float TweenHandleBase::Duration() const {
  const TweenSlot* slot = Slot();
  return slot != nullptr ? slot->duration : 0.0f;
}

double TweenHandleBase::Elapsed() const {
  const TweenSlot* slot = Slot();
  if (slot == nullptr) return 0;
  // Stepping adds to elapsed on roots only; a child's time is the position its sequence last moved
  // it to.
  return slot->parent != TweenSlot::kNone ? slot->position : slot->elapsed;
}

void TweenHandleBase::SetEaseImpl(Ease ease) const {
  if (TweenSlot* slot = Slot()) {
    slot->ease = ease;
    slot->useCurve = false;
  }
}

void TweenHandleBase::SetCurveImpl(const AnimationCurve& curve) const {
  if (TweenSlot* slot = Slot()) {
    slot->curve = curve;  // copy-assignment reuses the slot's key storage
    slot->useCurve = true;
  }
}

void TweenHandleBase::SetDelayImpl(float seconds) const {
  if (TweenSlot* slot = Unplaced(Slot(), "a delay")) slot->delay = std::max(0.0f, seconds);
}

void TweenHandleBase::SetLoopsImpl(int loops, LoopType type) const {
  if (TweenSlot* slot = Unplaced(Slot(), "loops")) {
    // Any negative count becomes -1 and 0 becomes 1: -5 loops forever, 0 plays once, 3 stays 3.
    slot->loops = loops < 0 ? -1 : std::max(loops, 1);
    slot->loopType = type;
  }
}

void TweenHandleBase::SetUpdateImpl(TweenTime time) const {
  if (TweenSlot* slot = Slot()) slot->time = time;
}

void TweenHandleBase::SetRelativeImpl(bool relative) const {
  if (TweenSlot* slot = Unplaced(Slot(), "relative")) slot->relative = relative;
}

void TweenHandleBase::SetTargetImpl(const void* key, const Object* owner) const {
  TweenSlot* slot = Slot();
  if (slot == nullptr) return;
  slot->key = key;
  // The key changes on every call but the link is set once: after targets A and then B, kills by
  // target match B, while the destruction of A ends the tween.
  if (!slot->linked && owner != nullptr) {
    slot->link = owner->Id();
    slot->linked = true;
  }
}

void TweenHandleBase::SetTargetImpl(const Transform* transform) const {
  SetTargetImpl(transform, transform != nullptr ? &transform->gameObject() : nullptr);
}

void TweenHandleBase::SetCallbackImpl(CallbackKind kind, TweenCallback callback) const {
  TweenSlot* slot = Slot();
  if (slot == nullptr) return;
  switch (kind) {
    case CallbackKind::Start:
      slot->onStart = std::move(callback);
      break;
    case CallbackKind::Update:
      slot->onUpdate = std::move(callback);
      break;
    case CallbackKind::Complete:
      slot->onComplete = std::move(callback);
      break;
    case CallbackKind::Kill:
      slot->onKill = std::move(callback);
      break;
  }
}

}  // namespace engine
