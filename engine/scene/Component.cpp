/*
 * Routes a component's requests to the current scene and the main routine scheduler. Changes of
 * the enabled flag go to the scene, while coroutines and delayed calls are filed under the
 * component's key so they can be cancelled together.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before Awake, or on an inactive object, only the flag changes; GameObject::Attach reads it
  // once Awake has run.
  if (gameObject_ == nullptr || !gameObject_->activeInHierarchy_ || !awakened_) return;
  if (enabled) {
    Scene::Current().GoLive(*this);
  } else {
    Scene::Current().GoDormant(*this);
  }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  if (!gameObject_->activeInHierarchy_ || gameObject_->tornDown_) return {};
  // Filed under both the object and the component; StopAllCoroutines uses the component's key.
  return RoutineScheduler::Main().Start(std::move(routine), gameObject_->Id().Key(), Id().Key());
}

void Component::StopCoroutine(RoutineHandle handle) { RoutineScheduler::Main().Stop(handle); }

void Component::StopAllCoroutines() { RoutineScheduler::Main().StopOwner(Id().Key()); }

void Component::Invoke(float delay, std::function<void()> call) {
  RoutineScheduler::Main().ScheduleCall(Id().Key(), delay, std::move(call));
}

void Component::CancelInvoke() { RoutineScheduler::Main().CancelCalls(Id().Key()); }

bool Component::IsInvoking() const { return RoutineScheduler::Main().HasScheduledCall(Id().Key()); }

}  // namespace engine
