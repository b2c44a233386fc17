#pragma once
#include "engine/math/Vec.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

class GameManager;
class QuimoCamera;

namespace engine {
class Camera;
class CameraFollower;
class CameraShake;
class CameraWindow;
class Transform;
}  // namespace engine

/// GameManager's camera facet: following on and off, the camera window (the normal one and the
/// respawn one), the fall push and the shakes. The camera pieces are scene values; any left unset
/// are looked up on the scene's camera follower when first needed.
class GameCamera {
 public:
  /// The camera controller: while it is enabled the camera follows its targets.
  engine::Ref<engine::CameraFollower> cameraGamePlay;
  /// The camera-window extension on the controller's object.
  engine::Ref<engine::CameraWindow> proCamWinDow;
  /// The ground the fall check looks for.
  engine::LayerMask layerCheckCam = engine::LayerBit(6);
  engine::Ref<QuimoCamera> quimoCamera;
  float heightCamWindowRoot = 0.3f;
  float yCamWindowRoot = 0;
  float heightCamWindowWhenDie = 0.1f;
  float yCamWindowWhenDie = -0.1f;
  engine::Ref<engine::Camera> cameraBG;
  engine::Ref<engine::Camera> camUI;

  void OnManagerAwake() {}
  void OnManagerStart() {}
  void OnManagerUpdate() {}

  /// Camera following on (true) or off (the camera stays where it is).
  void UnTargetCamera(bool isTarget);
  /// The respawn window; 1 second of game time later, the normal one again.
  void SetCameraWhenDie();
  void ReSetCameraWindow();
  /// The fall check for the hero (the registered one, else the controller's first target), called
  /// every frame while he falls.
  void OnPlatform();
  /// The fall check from `target`'s position: no push within 4 units of the ground below, a push
  /// growing with the drop beyond; nothing changes when no ground is found within 50 units.
  void SetLocalTransforTargetCam(const engine::Transform& target);
  void SetCamOnGround();
  /// The first shake preset of the camera.
  void ShakeCameraType1();
  /// The arena quake: `timeShake` seconds, on game time.
  void ShakeCameraTypeBoss3(float timeShake);
  /// Moves the camera at once to `position` (x and y), then centres it on its targets.
  void MoveInstantly(engine::Vec3 position);

 protected:
  ~GameCamera() = default;

 private:
  GameManager& manager();
  engine::CameraFollower* Follower();
  engine::CameraWindow* Window();
  engine::CameraShake* Shaker();
  QuimoCamera* Quimo();
  engine::Routine ResetWindowAfter(float seconds);
};
