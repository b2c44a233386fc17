/*
 * Moves a camera towards the weighted middle of its targets, one step per call of Follow. Enabling
 * registers the follower with the current CameraSystem, which calls Follow between taking the
 * shakes off and putting them back on. Follow builds the followed point, reduces it to the
 * smallest needed move if a window is live, confines that to a zone if one holds the targets, then
 * eases each axis. Position and Place leave out and add back the shake's offset, so following
 * works on the unshaken camera.
 */
#include "engine/camera/CameraFollower.h"

#include <cmath>

#include "engine/app/Display.h"
#include "engine/camera/CameraBoundaryZone.h"
#include "engine/camera/CameraShake.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/CameraWindow.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Exponential easing, so the result does not depend on how time is cut into frames: two steps of
// dt / 2 land where one step of dt does. With dt equal to smoothness, 1 - 1/e, about 63% of the
// gap, is closed.
float Approach(float current, float target, float smoothness, float dt) {
  if (smoothness <= 0) return target;
  return current + (target - current) * (1.0f - std::exp(-dt / smoothness));
}

/// How far the camera must move so that `point` is back inside [low, high] around `camera`.
float WindowDelta(float point, float low, float high) {
  // For a window from 2 to 4, a point at 5 gives 1 and a point at 1.5 gives -0.5; on the edges the
  // result is 0.
  if (point > high) return point - high;
  if (point < low) return point - low;
  return 0;
}

}  // namespace

void CameraFollower::OnEnable() { CameraSystem::Current().Add(*this); }

void CameraFollower::OnDisable() {
  // Influence gathered before switching off must not push the camera when it is enabled again.
  influence_ = {};
  CameraSystem::Current().Remove(*this);
}

void CameraFollower::AddCameraTarget(GameObject& target, float influenceH, float influenceV, Vec2 targetOffset) {
  targets_.push_back({&target, influenceH, influenceV, targetOffset});
}

void CameraFollower::RemoveCameraTarget(const GameObject& target) {
  std::erase_if(targets_, [&](const CameraTarget& t) { return t.target.Get() == &target; });
}

bool CameraFollower::HasTargets() const {
  for (const CameraTarget& t : targets_) {
    if (t.target) return true;
  }
  return false;
}

Vec2 CameraFollower::TargetsMidPoint() const {
  Vec2 sum;
  Vec2 weight;
  for (const CameraTarget& t : targets_) {
    const GameObject* target = t.target.Get();
    if (target == nullptr) continue;
    const Vec2 p = target->transform().position().xy() + t.offset;
    sum += Vec2{p.x * t.influenceH, p.y * t.influenceV};
    weight += Vec2{t.influenceH, t.influenceV};
  }
  const Vec2 here = Position();
  // Each axis falls back to the camera's own position when its weights do not add up to more than
  // 0, which also avoids dividing by zero. Targets at x = 0 and x = 8 with influenceH 1 and 3 give
  // 24 / 4 = 6.
  return {weight.x > 0 ? sum.x / weight.x : here.x, weight.y > 0 ? sum.y / weight.y : here.y};
}

Vec2 CameraFollower::ScreenSizeInWorldCoordinates() const {
  const Camera* camera = gameObject().GetComponent<Camera>();
  const float halfHeight = camera != nullptr ? camera->orthographicSize : 5.0f;
  const Display& display = Display::Current();
  const float aspect = static_cast<float>(display.width()) / static_cast<float>(display.height());
  return {2 * halfHeight * aspect, 2 * halfHeight};
}

Vec2 CameraFollower::Position() const {
  // Where the camera is without the shake on it.
  const CameraShake* shake = gameObject().GetComponent<CameraShake>();
  const Vec3 offsetNow = shake != nullptr ? shake->appliedOffset() : Vec3{};
  return (transform().position() - offsetNow).xy();
}

void CameraFollower::Place(Vec2 position) {
  const CameraShake* shake = gameObject().GetComponent<CameraShake>();
  const Vec3 offsetNow = shake != nullptr ? shake->appliedOffset() : Vec3{};
  // A shake that is on stays on top of the new position, and CameraShake::Remove later subtracts
  // the same offset. Depth comes from the current position.
  transform().SetPosition(Vec3{position.x, position.y, transform().position().z} + offsetNow);
}

void CameraFollower::MoveCameraInstantlyToPosition(Vec2 position) { Place(position); }

void CameraFollower::CenterOnTargets() {
  Vec2 point = TargetsMidPoint() + offset;
  if (const CameraBoundaryZone* zone = CameraSystem::Current().ZoneAt(TargetsMidPoint())) {
    point = zone->Confine(point, ScreenSizeInWorldCoordinates() * 0.5f);
  }
  Place(point);
}

void CameraFollower::Follow(float dt) {
  const Vec2 influence = influence_;
  // Cleared before the early return, so influence does not pile up while there are no targets.
  influence_ = {};
  if (!HasTargets()) return;
  const Vec2 camera = Position();
  const Vec2 mid = TargetsMidPoint();
  const Vec2 followed = mid + offset + influence;
  const Vec2 screen = ScreenSizeInWorldCoordinates();

  Vec2 desired = followed;
  const CameraWindow* window = gameObject().GetComponent<CameraWindow>();
  if (window != nullptr && window->isActiveAndEnabled()) {
    const CameraWindow::Rect& r = window->cameraWindowRect;
    const Vec2 center{camera.x + r.x * screen.x, camera.y + r.y * screen.y};
    const Vec2 half{std::fabs(r.width) * screen.x * 0.5f, std::fabs(r.height) * screen.y * 0.5f};
    desired = camera + Vec2{WindowDelta(followed.x, center.x - half.x, center.x + half.x),
                            WindowDelta(followed.y, center.y - half.y, center.y + half.y)};
  }
  // The zone is looked up by the targets' middle alone, so offset and influence cannot switch
  // zones.
  if (const CameraBoundaryZone* zone = CameraSystem::Current().ZoneAt(mid)) desired = zone->Confine(desired, screen * 0.5f);

  Vec2 next = camera;
  if (followHorizontal) next.x = Approach(camera.x, desired.x, horizontalFollowSmoothness, dt);
  if (followVertical) next.y = Approach(camera.y, desired.y, verticalFollowSmoothness, dt);
  if (next.x != camera.x || next.y != camera.y) Place(next);
}

}  // namespace engine
