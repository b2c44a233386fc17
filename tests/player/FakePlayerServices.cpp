/*
 * Runs the hero's delayed callbacks as coroutines on a host object this class creates for itself.
 * The constructor makes that host before installing the services, so a callback can be scheduled
 * as soon as they are reachable, and the destructor installs null in their place.
 */
#include "tests/player/FakePlayerServices.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace {

class ServiceHost final : public engine::Component {};

engine::Routine After(float delay, PlayerServices::Action callback, engine::Ref<engine::GameObject> target) {
  co_await engine::WaitForSeconds{delay};
  // The target is held through a Ref, so a callback whose target was destroyed during the wait is
  // dropped.
  if (target) callback();
}

engine::Routine AtEndOfFrame(PlayerServices::Action callback) {
  co_await engine::EndOfFrame{};
  callback();
}

}  // namespace

FakePlayerServices::FakePlayerServices() {
  host_ = &engine::GameObject::Create("ServiceHost");
  host_->AddComponent<ServiceHost>();
  PlayerServices::Install(this);
}

FakePlayerServices::~FakePlayerServices() { PlayerServices::Install(nullptr); }

void FakePlayerServices::DelayByTime(float delay, Action callback, engine::GameObject& target) {
  host_->GetComponent<ServiceHost>()->StartCoroutine(After(delay, std::move(callback), &target));
}

void FakePlayerServices::DelayOneframe(Action callback) {
  host_->GetComponent<ServiceHost>()->StartCoroutine(AtEndOfFrame(std::move(callback)));
}

void FakePlayerServices::PlayerReSpawn() {
  ++respawns;
  if (onRespawn) onRespawn();
}
