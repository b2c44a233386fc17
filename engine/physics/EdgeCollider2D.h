#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

/// A line through `points` (object units, at least 2), shifted by the offset: ground built from
/// tiles. Two-sided by default (one shape per segment). `oneSided` builds one smooth chain, solid
/// only from the side to the left of the point order (from above for a chain drawn left to right),
/// which lets boxes slide over segment joins without catching.
class EdgeCollider2D final : public Collider2D {
 public:
  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);
  float edgeRadius() const { return edgeRadius_; }
  void SetEdgeRadius(float radius);
  bool oneSided() const { return oneSided_; }
  void SetOneSided(bool oneSided);

 protected:
  void BuildShapes(const PlaneAffine& toBody, ShapeSink& sink) const override;

 private:
  std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
  float edgeRadius_ = 0;
  bool oneSided_ = false;
};

}  // namespace engine
