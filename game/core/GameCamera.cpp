/*
 * Drives the scene's camera pieces for the manager: following, the window's size and offset, the
 * push during a fall, and shakes. Everything starts from the camera follower, which is looked up
 * on demand; the other pieces are taken from its object. When a piece is missing, the step that
 * needs it is skipped, so callers need no checks of their own.
 */
#include "game/core/GameCamera.h"

#include <algorithm>

#include "engine/camera/CameraFollower.h"
#include "engine/camera/CameraShake.h"
#include "engine/camera/CameraWindow.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/GameManager.h"
#include "game/core/QuimoCamera.h"
#include "game/core/SessionHero.h"

// Valid only because a GameCamera exists solely as a base of GameManager; creating one on its own
// would break this cast.
GameManager& GameCamera::manager() { return static_cast<GameManager&>(*this); }

engine::CameraFollower* GameCamera::Follower() {
  if (!cameraGamePlay) cameraGamePlay = engine::Scene::Current().FindObjectOfType<engine::CameraFollower>(true);
  return cameraGamePlay.Get();
}

engine::CameraWindow* GameCamera::Window() {
  if (!proCamWinDow) {
    if (engine::CameraFollower* follower = Follower()) proCamWinDow = follower->gameObject().GetComponent<engine::CameraWindow>();
  }
  return proCamWinDow.Get();
}

// Unlike the window and the fall push, the shaker is not kept in a field, so each shake looks it
// up again.
engine::CameraShake* GameCamera::Shaker() {
  engine::CameraFollower* follower = Follower();
  return follower != nullptr ? follower->gameObject().GetComponent<engine::CameraShake>() : nullptr;
}

QuimoCamera* GameCamera::Quimo() {
  if (!quimoCamera) {
    if (engine::CameraFollower* follower = Follower()) quimoCamera = follower->gameObject().GetComponent<QuimoCamera>();
  }
  return quimoCamera.Get();
}

// The flag is the follower's new enabled state: true resumes following, false stops it, despite
// the name.
void GameCamera::UnTargetCamera(bool isTarget) {
  if (engine::CameraFollower* follower = Follower()) follower->SetEnabled(isTarget);
}

void GameCamera::SetCameraWhenDie() {
  if (engine::CameraWindow* window = Window()) {
    window->cameraWindowRect.height = heightCamWindowWhenDie;
    window->cameraWindowRect.y = yCamWindowWhenDie;
  }
  // On the manager's object, like its delayed calls: a caller switched off meanwhile does not stop it.
  manager().StartCoroutine(ResetWindowAfter(1.0f));
}

engine::Routine GameCamera::ResetWindowAfter(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  ReSetCameraWindow();
}

void GameCamera::ReSetCameraWindow() {
  if (engine::CameraWindow* window = Window()) {
    window->cameraWindowRect.height = heightCamWindowRoot;
    window->cameraWindowRect.y = yCamWindowRoot;
  }
}

void GameCamera::OnPlatform() {
  if (SessionHero* hero = SessionHero::Current()) {
    SetLocalTransforTargetCam(hero->HeroObject().transform());
    return;
  }
  // No hero registered (a scene built without the player room): the one the camera follows.
  engine::CameraFollower* follower = Follower();
  if (follower == nullptr) return;
  for (const engine::CameraTarget& target : follower->cameraTargets()) {
    // Targets whose object is gone are passed over; the first live one is used.
    if (const engine::GameObject* hero = target.target.Get()) {
      SetLocalTransforTargetCam(hero->transform());
      return;
    }
  }
}

void GameCamera::SetLocalTransforTargetCam(const engine::Transform& target) {
  QuimoCamera* quimo = Quimo();
  if (quimo == nullptr) return;
  const engine::Vec2 from = target.position().xy();
  const engine::RaycastHit2D hit = engine::Physics2D::Raycast(from, engine::Vec2::Down(), 50.0f, layerCheckCam);
  // Without ground in reach the previous push stays in force, so a fall into a deep pit does not
  // cancel it.
  if (!hit) return;
  const float d = from.y - hit.point.y;
  if (d > 4) {
    // c runs from just under -0.2 right after 4 units down to -4, reached at a drop of 8.75. For a
    // drop of 6 it is (6 - 5) * -0.8 - 1 = -1.8; with a window height of 0.3 and a camera size of
    // 5, cache becomes 1.5 + 1.8 = 3.3.
    const float c = std::clamp((d - 4 - 1) * -0.8f - 1, -4.0f, 0.0f);
    quimo->SetEnabled(true);
    const engine::CameraWindow* window = Window();
    const engine::Camera* main = engine::Camera::Main();
    const float height = window != nullptr ? window->cameraWindowRect.height : 0;
    const float size = main != nullptr ? main->orthographicSize : 0;
    quimo->cache = height * size - c;
  } else {
    // Only the value is cleared; the component stays enabled if an earlier fall switched it on.
    quimo->cache = 0;
  }
}

void GameCamera::SetCamOnGround() {
  if (QuimoCamera* quimo = Quimo()) quimo->cache = -7;
}

void GameCamera::ShakeCameraType1() {
  if (engine::CameraShake* shake = Shaker()) shake->Shake(0);
}

void GameCamera::ShakeCameraTypeBoss3(float timeShake) {
  if (engine::CameraShake* shake = Shaker()) shake->Shake(timeShake, {0.05f, 0.25f}, 40, 0.1f, -1, {}, 0.05f, false);
}

void GameCamera::MoveInstantly(engine::Vec3 position) {
  engine::CameraFollower* follower = Follower();
  if (follower == nullptr) return;
  // The jump comes first, as centring then works from the new position.
  follower->MoveCameraInstantlyToPosition(position.xy());
  follower->CenterOnTargets();
}
