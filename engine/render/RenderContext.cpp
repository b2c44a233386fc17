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
  if (ax.y == 0 && ay.x == 0) {
    // Unturned (the usual case): no square root or arc tangent per sprite.
    quad.width = std::fabs(ax.x);
    quad.angle = ax.x < 0 ? 180.0f : 0.0f;
    quad.height = ax.x < 0 ? -ay.y : ay.y;
    if (quad.width < 1e-6f) quad.width = 0;
    if (quad.height < 0) {
      quad.height = -quad.height;
      quad.flipY = true;
    }
    return quad;
  }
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
  // The centre moves with the pose; each half extent grows by the absolute linear part.
  const Vec3 center = world.Point(Vec3(origin + size * 0.5f));
  const float hx = size.x * 0.5f;
  const float hy = size.y * 0.5f;
  const Vec2 half{std::fabs(world.m[0][0]) * hx + std::fabs(world.m[0][1]) * hy,
                  std::fabs(world.m[1][0]) * hx + std::fabs(world.m[1][1]) * hy};
  return Bounds2::FromCenter(center.xy(), half);
}

}  // namespace engine
