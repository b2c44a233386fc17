#pragma once
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class GameObject;

/// Something the camera follows. Influences weigh its share of the followed point per axis.
struct CameraTarget {
  Ref<GameObject> target;
  float influenceH = 1;
  float influenceV = 1;
  Vec2 offset;
};

/// Moves the camera object it sits on (with the render Camera) after its targets, once per frame
/// after every per-frame handler, on game time (it stands still while the game is paused). The
/// followed point is the targets' weighted middle plus `offset` plus this frame's influences; the
/// CameraWindow on the same object (if live) is a dead zone around it; the CameraBoundaryZone
/// holding the targets confines the view; smoothness eases the last step. Switched off, the camera
/// stays where it is. World units, seconds.
class CameraFollower final : public Component {
 public:
  bool followHorizontal = true;
  bool followVertical = true;
  /// Seconds to close about two thirds of the gap; 0 follows at once.
  float horizontalFollowSmoothness = 0.15f;
  float verticalFollowSmoothness = 0.15f;
  Vec2 offset;

  void AddCameraTarget(GameObject& target, float influenceH = 1, float influenceV = 1, Vec2 targetOffset = {});
  void RemoveCameraTarget(const GameObject& target);
  void RemoveAllCameraTargets() { targets_.clear(); }
  const std::vector<CameraTarget>& cameraTargets() const { return targets_; }

  /// Adds `influence` to the followed point for the coming camera update only.
  void ApplyInfluence(Vec2 influence) { influence_ += influence; }
  /// Puts the camera at `position` now (x and y; depth kept).
  void MoveCameraInstantlyToPosition(Vec2 position);
  /// Puts the camera on the followed point now, within the limits of the zone holding it.
  void CenterOnTargets();
  /// The targets' weighted middle plus their offsets (the camera's position when there is none).
  Vec2 TargetsMidPoint() const;
  /// The visible width and height in world units, from the Camera on this object and the screen.
  Vec2 ScreenSizeInWorldCoordinates() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class CameraSystem;
  void Follow(float dt);
  void Place(Vec2 position);
  Vec2 Position() const;
  bool HasTargets() const;

  std::vector<CameraTarget> targets_;
  Vec2 influence_;
};

}  // namespace engine
