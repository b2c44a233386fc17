/*
 * Lays text out in screen pixels and draws it in canvas units. The style is scaled up by the
 * canvas's factor before the mesh is updated, and the measured size and the drawing are scaled
 * back down by it.
 */
#include "engine/gui/Label.h"

#include <cmath>

#include "engine/gui/Canvas.h"
#include "engine/gui/RectTransform.h"
#include "engine/render/GlyphCache.h"
#include "engine/scene/Transform.h"

namespace engine {

void Label::Draw(const RenderContext& context, Canvas& canvas) {
  const float scale = canvas.scaleFactor();
  // Written field by field into a kept style: assigning an equal font name never allocates.
  style_.font = font;
  // Whole pixels: size 32 at scale 1.5 rasterises at 48.
  style_.pixelSize = static_cast<int>(std::lround(fontSize * scale));
  style_.alignment = alignment;
  style_.outline = static_cast<int>(std::lround(outline * scale));
  style_.outlineColor = outlineColor;
  const bool visible = mesh_.Update(text, style_, GlyphCache::Current());
  // Stored before the early return, so textSize() also reflects text that draws nothing.
  textSize_ = Vec2{static_cast<float>(mesh_.width()), static_cast<float>(mesh_.height())} / scale;
  if (!visible) return;
  RectTransform& rect = rectTransform();
  const Vec2 min = rect.rectMin();
  const Vec2 size = rect.size();
  const float fx[3] = {0, 0.5f, 1};
  // Reversed against fx because vertical part 0 is the top and local y grows upward.
  const float fy[3] = {1, 0.5f, 0};
  const Vec2 origin{min.x + (size.x - textSize_.x) * fx[HorizontalPart(alignment)],
                    min.y + (size.y - textSize_.y) * fy[VerticalPart(alignment)]};
  mesh_.Draw(context, transform().LocalToWorld(), origin, 1.0f / scale, DrawColor());
}

}  // namespace engine
