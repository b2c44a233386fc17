#include "engine/physics/BoxCollider2D.h"

#include <cmath>
#include <utility>

#include <box2d/box2d.h>

namespace engine {
namespace {

constexpr float kMinHalfExtent = 0.0005f;  // Box2D refuses degenerate boxes
constexpr float kPi = 3.14159274f;
constexpr float kHalfPi = 1.57079637f;

}  // namespace

void BoxCollider2D::SetSize(Vec2 size) {
  size_ = size;
  ShapeChanged();
}

void BoxCollider2D::SetEdgeRadius(float radius) {
  edgeRadius_ = radius < 0 ? 0 : radius;
  ShapeChanged();
}

void BoxCollider2D::BuildShapes(const PlaneAffine& toBody, ShapeSink& sink) const {
  const Vec2 center = toBody.Point(offset());
  const Vec2 u = toBody.x * (std::fabs(size_.x) * 0.5f);
  const Vec2 v = toBody.y * (std::fabs(size_.y) * 0.5f);
  float hu = u.Magnitude();
  float hv = v.Magnitude();
  b2PolygonShape box;
    // Nearly flat parallelograms are taken as rectangles: Box2D welds corners closer than its slop.
  const bool rectangle = std::fabs(Vec2::Dot(u, v)) <= 1e-6f * (hu * hv + 1e-12f) || hu < 0.01f || hv < 0.01f;
  if (rectangle) {
    // A rectangle. Its angle is brought into [-45, 45] degrees (a box turned by a half or a quarter
    // turn is the same box), so unrotated and mirrored boxes get an angle of exactly 0.
    float angle = hu > 1e-9f ? std::atan2(u.y, u.x) : (hv > 1e-9f ? std::atan2(v.y, v.x) - kHalfPi : 0.0f);
    if (angle > kHalfPi) angle -= kPi;
    if (angle < -kHalfPi) angle += kPi;
    if (angle > kHalfPi * 0.5f) {
      angle -= kHalfPi;
      std::swap(hu, hv);
    } else if (angle < -kHalfPi * 0.5f) {
      angle += kHalfPi;
      std::swap(hu, hv);
    }
    box.SetAsBox(std::fmax(hu, kMinHalfExtent), std::fmax(hv, kMinHalfExtent), {center.x, center.y}, angle);
  } else {
    // Sheared by a non-uniform scale under a rotation: a parallelogram.
    const b2Vec2 corners[4] = {{center.x - u.x - v.x, center.y - u.y - v.y},
                               {center.x + u.x - v.x, center.y + u.y - v.y},
                               {center.x + u.x + v.x, center.y + u.y + v.y},
                               {center.x - u.x + v.x, center.y - u.y + v.y}};
    box.Set(corners, 4);
  }
  box.m_radius = b2_polygonRadius + edgeRadius_ * toBody.MaxScale();
  sink.Add(box);
}

}  // namespace engine
