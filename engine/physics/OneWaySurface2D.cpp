/*
 * Tests a contact normal against an arc centred on the object's up, and finds the enabled surface
 * for a collider.
 */
#include "engine/physics/OneWaySurface2D.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"

namespace engine {

bool OneWaySurface2D::Blocks(Vec2 normalFromSurface) const {
  if (surfaceArc >= 360.0f || normalFromSurface.SqrMagnitude() < 1e-12f) return true;
  const Vec2 up = transform().up().xy();
  // Half the arc lies on each side of up: at 180, a normal at exactly 90 degrees is not blocked.
  return Vec2::Angle(up, normalFromSurface) < surfaceArc * 0.5f;
}

const OneWaySurface2D* OneWaySurface2D::On(const Collider2D& collider) {
  const OneWaySurface2D* surface = collider.gameObject().GetComponent<OneWaySurface2D>();
  return surface != nullptr && surface->isActiveAndEnabled() ? surface : nullptr;
}

}  // namespace engine
