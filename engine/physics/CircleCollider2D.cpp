/*
 * Turns the radius and offset into one Box2D circle in body space, and asks for a rebuild when the
 * radius changes.
 */
#include "engine/physics/CircleCollider2D.h"

#include <cmath>

#include <box2d/box2d.h>

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
  radius_ = radius < 0 ? 0 : radius;
  ShapeChanged();
}

void CircleCollider2D::BuildShapes(const PlaneAffine& toBody, ShapeSink& sink) const {
  b2CircleShape circle;
  const Vec2 center = toBody.Point(offset());
  circle.m_p = {center.x, center.y};
  // The floor keeps a tiny circle even when radius or scale is 0.
  circle.m_radius = std::fmax(radius_ * toBody.MaxScale(), 0.0005f);
  sink.Add(circle);
}

}  // namespace engine
