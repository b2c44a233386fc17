#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

/// A convex polygon of 3 to 8 points (object units, any winding), shifted by the offset. A path
/// that is not convex, has too many points or no area is refused with an error and adds no shape.
class PolygonCollider2D final : public Collider2D {
 public:
  static constexpr std::size_t kMaxPoints = 8;

  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);

 protected:
  void BuildShapes(const PlaneAffine& toBody, ShapeSink& sink) const override;

 private:
  std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
