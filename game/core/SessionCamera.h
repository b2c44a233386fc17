#pragma once
#include "engine/math/Vec.h"
#include "game/core/HookSlot.h"

namespace engine {
class Camera;
}

/// What the session asks of the gameplay camera (Part of GameManager's camera facet, which
/// registers an implementation). Without one the requests are dropped.
class SessionCamera : public HookSlot<SessionCamera> {
 public:
  /// Camera following of the hero on (true) or off.
  virtual void UnTargetCamera(bool isTarget) = 0;
  /// The respawn camera window, back to the normal one a second later.
  virtual void SetCameraWhenDie() = 0;
  /// Moves the camera to `position` at once, then centres it on its targets.
  virtual void MoveInstantly(engine::Vec3 position) = 0;
  /// The camera that draws the user interface, nullptr when none.
  virtual engine::Camera* UiCamera() = 0;

 protected:
  ~SessionCamera() = default;
};
