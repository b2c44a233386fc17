/*
 * Shows a text at its object's pose. PrepareFrame stores the transform and updates the mesh, and
 * Draw relies on both, so it must come afterwards.
 */
#include "engine/render/TextRenderer.h"

#include <cmath>

#include "engine/render/GlyphCache.h"
#include "engine/scene/Transform.h"

namespace engine {

void TextRenderer::LocalRect(Vec2& origin, Vec2& size) const {
  size = Vec2{static_cast<float>(mesh_.width()), static_cast<float>(mesh_.height())} / pixelsPerUnit;
  const float fx[3] = {0, 0.5f, 1};
  const float fy[3] = {1, 0.5f, 0};
  // The aligned edge or centre sits on the object's position: a 4 x 1 text with both parts 0
  // starts at (0, -1) and hangs below it.
  origin = {-fx[HorizontalPart(style.alignment)] * size.x, -fy[VerticalPart(style.alignment)] * size.y};
}

Bounds2 TextRenderer::PrepareFrame() {
  world_ = transform().LocalToWorld();
  // Copied into a kept style: assigning an equal font name never allocates.
  rasterStyle_ = style;
  // A font size of 0.5 units at 100 pixels per unit is rasterized at 50 pixels.
  rasterStyle_.pixelSize = static_cast<int>(std::lround(fontSize * pixelsPerUnit));
  mesh_.Update(text, rasterStyle_, GlyphCache::Current());
  Vec2 origin;
  Vec2 size;
  LocalRect(origin, size);
  return BoundsOfLocalRect(world_, origin, size);
}

void TextRenderer::Draw(const RenderContext& context) {
  Vec2 origin;
  Vec2 size;
  LocalRect(origin, size);
  mesh_.Draw(context, world_, origin, 1.0f / pixelsPerUnit, color);
}

}  // namespace engine
