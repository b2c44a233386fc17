#include "engine/render/RenderContext.h"

#include <cmath>

namespace engine {

ScreenQuad ProjectRect(const Affine& world, Vec2 localCenter, Vec2 localSize, const CameraView& view) {
  const Vec3 center = view.WorldToScreen(world.Point(Vec3(localCenter)));
  const Vec3 ax = world.Linear({localSize.x, 0, 0}) * view.pixelsPerUnit;
  const Vec3 ay = world.Linear({0, localSize.y, 0}) * view.pixelsPerUnit;
  ScreenQuad quad;
  quad.centerX = center.x;
  quad.centerY = center.y;
  quad.width = std::sqrt(ax.x * ax.x + ax.y * ax.y);
  if (quad.width < 1e-6f) {
    quad.width = 0;
    return quad;
  }
  quad.angle = std::atan2(ax.y, ax.x) * 57.29578f;
  // The signed height off the x edge: negative when the pose mirrors the rectangle.
  quad.height = (ax.x * ay.y - ax.y * ay.x) / quad.width;
  if (quad.height < 0) {
    quad.height = -quad.height;
    quad.flipY = true;
  }
  return quad;
}

Bounds2 BoundsOfLocalRect(const Affine& world, Vec2 origin, Vec2 size) {
  Bounds2 bounds = Bounds2::FromCenter(world.Point(Vec3(origin)).xy(), {0, 0});
  bounds.Encapsulate(world.Point(Vec3(origin + Vec2{size.x, 0})).xy());
  bounds.Encapsulate(world.Point(Vec3(origin + Vec2{0, size.y})).xy());
  bounds.Encapsulate(world.Point(Vec3(origin + size)).xy());
  return bounds;
}

}  // namespace engine
