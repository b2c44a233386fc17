/*
 * Computes a sprite's local rectangle and passes it on for culling bounds and drawing.
 * PrepareFrame must precede Draw, which reuses the world transform stored there.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/scene/Transform.h"

namespace engine {

void SpriteRenderer::LocalRect(Vec2& origin, Vec2& size) const {
  size = sprite->worldSize();
  origin = {-sprite->pivot.x * size.x, -sprite->pivot.y * size.y};
  // Mirrors about the pivot at 0: width 2 with pivot 0.25 spans -0.5 to 1.5, and flipped -1.5 to
  // 0.5.
  if (flipX) origin.x = -(origin.x + size.x);
  if (flipY) origin.y = -(origin.y + size.y);
}

Bounds2 SpriteRenderer::PrepareFrame() {
  world_ = transform().LocalToWorld();
  if (sprite == nullptr) return Bounds2::FromCenter(world_.t.xy(), {0, 0});
  Vec2 origin;
  Vec2 size;
  LocalRect(origin, size);
  return BoundsOfLocalRect(world_, origin, size);
}

void SpriteRenderer::Draw(const RenderContext& context) {
  if (sprite == nullptr) return;
  Vec2 origin;
  Vec2 size;
  LocalRect(origin, size);
  context.DrawLocal(context.Resolve(sprite->texture), sprite->region, world_, origin, size, color, flipX, flipY);
}

}  // namespace engine
