#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

/// A circle of `radius` (object units) around the offset, scaled by the larger of the object's
/// x and y scales.
class CircleCollider2D final : public Collider2D {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  void BuildShapes(const PlaneAffine& toBody, ShapeSink& sink) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
