#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

/// A box of `size` (object units) centred on the offset, its corners rounded by `edgeRadius` (which
/// grows it by that much on every side). Scale and mirror follow the object; an unrotated box gives
/// exact axis normals, mirrored or not.
class BoxCollider2D final : public Collider2D {
 public:
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);
  float edgeRadius() const { return edgeRadius_; }
  void SetEdgeRadius(float radius);

 protected:
  void BuildShapes(const PlaneAffine& toBody, ShapeSink& sink) const override;

 private:
  Vec2 size_{1, 1};
  float edgeRadius_ = 0;
};

}  // namespace engine
