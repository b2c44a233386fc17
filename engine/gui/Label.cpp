#include "engine/gui/Label.h"

#include <cmath>

#include "engine/gui/Canvas.h"
#include "engine/gui/RectTransform.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Transform.h"

namespace engine {

void Label::Draw(const RenderContext& context, Canvas& canvas) {
  const float scale = canvas.scaleFactor();
  TextStyle style;
  style.font = font;
  style.pixelSize = static_cast<int>(std::lround(fontSize * scale));
  style.alignment = alignment;
  style.outline = static_cast<int>(std::lround(outline * scale));
  style.outlineColor = outlineColor;
  const TextureId texture = image_.Update(text, style, RenderSystem::Current());
  textSize_ = Vec2{static_cast<float>(image_.width()), static_cast<float>(image_.height())} / scale;
  if (texture == 0) return;
  RectTransform& rect = rectTransform();
  const Vec2 min = rect.rectMin();
  const Vec2 size = rect.size();
  const float fx[3] = {0, 0.5f, 1};
  const float fy[3] = {1, 0.5f, 0};
  const Vec2 origin{min.x + (size.x - textSize_.x) * fx[HorizontalPart(alignment)],
                    min.y + (size.y - textSize_.y) * fy[VerticalPart(alignment)]};
  const PixelRect source{0, 0, static_cast<float>(image_.width()), static_cast<float>(image_.height())};
  context.DrawLocal(texture, source, transform().LocalToWorld(), origin, textSize_, DrawColor());
}

}  // namespace engine
