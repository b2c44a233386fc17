#pragma once
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace engine {

/// An area that confines the camera while the followed point is inside it: the camera's visible
/// edges stay between the limits, given in world units relative to this object's position (a left
/// limit of -d and a right limit of +d, with d half the visible width, lock the view on one screen).
/// When the limits are closer than the view is wide, the view centres between them. Of several
/// zones holding the point, the one switched on last applies. A zero `size` holds every point.
class CameraBoundaryZone final : public Component {
 public:
  Vec2 size;
  Vec2 offset;
  bool useLeftBoundary = false;
  bool useRightBoundary = false;
  bool useTopBoundary = false;
  bool useBottomBoundary = false;
  float leftBoundary = 0;
  float rightBoundary = 0;
  float topBoundary = 0;
  float bottomBoundary = 0;

  bool Contains(Vec2 point) const;
  /// The camera centre nearest to `center` that keeps a view of `halfSize` within the limits.
  Vec2 Confine(Vec2 center, Vec2 halfSize) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class CameraSystem;
  unsigned long long activation_ = 0;
};

}  // namespace engine
