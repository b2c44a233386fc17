#pragma once
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace engine {

class Transform;

/// Lets another room take over the pose writes of transform tweens. The physics room installs one
/// (TweenManager::SetPoseHook) to turn the tweened pose of a kinematic body into a velocity for the
/// next step, so whatever stands on a moving platform is carried instead of left behind.
/// Called from the tween phase of the frame; local tweens pass the resulting world pose.
class TweenPoseHook {
 public:
  virtual ~TweenPoseHook() = default;
  /// Return true when the hook handled the write; false lets the tween set the transform itself.
  virtual bool MovePosition(Transform& transform, Vec3 worldPosition) = 0;
  virtual bool MoveRotation(Transform& transform, Quat worldRotation) = 0;
};

}  // namespace engine
