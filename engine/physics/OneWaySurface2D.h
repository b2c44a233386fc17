#pragma once
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace engine {

class Collider2D;

/// Makes the solid colliders on its object one-way: a body that first touches them from a direction
/// inside `surfaceArc` (degrees, centred on the object's up) is blocked; one that first touches from
/// outside it passes through. The choice is made when the contact begins and kept until it ends, so
/// a body jumping up through the surface is not caught halfway. Passing contacts still raise enter,
/// stay and exit with their normals. A change of the arc applies to contacts that begin later.
class OneWaySurface2D final : public Component {
 public:
  /// 180: solid from above only; 360 (or more): solid from every side.
  float surfaceArc = 180;

  /// Whether a contact whose normal points from the surface towards the other body is blocked.
  bool Blocks(Vec2 normalFromSurface) const;
  /// The live one-way surface on the collider's object, if any.
  static const OneWaySurface2D* On(const Collider2D& collider);
};

}  // namespace engine
