#include "game/core/QuimoCamera.h"

#include "engine/camera/CameraFollower.h"
#include "engine/scene/GameObject.h"

void QuimoCamera::LateUpdate() {
  // Late, so the push set by the hero's fall check this frame is in before the camera moves.
  if (auto* follower = gameObject().GetComponent<engine::CameraFollower>()) follower->ApplyInfluence({0, -cache});
}
