/*
 * Keeps the lists of live followers, shakes and zones for one world and runs the camera update in
 * its AfterLateUpdate phase. The lists hold plain pointers that are not owned, so a component has
 * to remove itself before it is destroyed. Zones take no step of their own; followers query them
 * through ZoneAt.
 */
#include "engine/camera/CameraSystem.h"

#include <algorithm>

#include "engine/camera/CameraBoundaryZone.h"
#include "engine/camera/CameraFollower.h"
#include "engine/camera/CameraShake.h"

namespace engine {
namespace {

template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
  if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

}  // namespace

CameraSystem::CameraSystem() : world_(&World::Current()) { world_->AddSystem(*this, FramePhase::AfterLateUpdate); }

CameraSystem::~CameraSystem() { world_->RemoveSystem(*this); }

void CameraSystem::OnFrame(FramePhase phase) {
  if (phase != FramePhase::AfterLateUpdate) return;
  const Clock& clock = world_->clock();
  // All shakes come off before any follower moves, and go back on only after the last one has.
  for (CameraShake* shake : shakes_) shake->Remove();
  for (CameraFollower* follower : followers_) follower->Follow(clock.deltaTime);
  for (CameraShake* shake : shakes_) shake->Advance(clock.deltaTime, clock.unscaledDeltaTime);
}

void CameraSystem::Add(CameraFollower& follower) { AddOnce(followers_, follower); }
void CameraSystem::Remove(CameraFollower& follower) { std::erase(followers_, &follower); }
void CameraSystem::Add(CameraShake& shake) { AddOnce(shakes_, shake); }
void CameraSystem::Remove(CameraShake& shake) { std::erase(shakes_, &shake); }

void CameraSystem::Add(CameraBoundaryZone& zone) {
  // Adding a zone again raises its number without listing it twice, so the latest activation wins
  // in ZoneAt where zones overlap.
  zone.activation_ = ++activations_;
  AddOnce(zones_, zone);
}

void CameraSystem::Remove(CameraBoundaryZone& zone) { std::erase(zones_, &zone); }

const CameraBoundaryZone* CameraSystem::ZoneAt(Vec2 point) const {
  const CameraBoundaryZone* best = nullptr;
  for (const CameraBoundaryZone* zone : zones_) {
    if (zone->Contains(point) && (best == nullptr || zone->activation_ > best->activation_)) best = zone;
  }
  return best;
}

}  // namespace engine
