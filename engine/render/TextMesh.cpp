#include "engine/render/TextMesh.h"

#include "engine/render/GlyphCache.h"

namespace engine {

bool TextMesh::Update(std::string_view text, const TextStyle& style, GlyphCache& cache) {
  if (laidOut_ && cache_ == &cache && epoch_ == cache.epoch() && text == text_ && style == style_) {
    // Still drawn: keep the faces from being dropped under it.
    if (layout_.fillFace() != nullptr) cache.Touch(*layout_.fillFace());
    if (layout_.outlineFace() != nullptr) cache.Touch(*layout_.outlineFace());
    return visible_;
  }
  text_.assign(text);
  style_ = style;
  laidOut_ = true;
  cache_ = &cache;
  visible_ = layout_.Build(text_, style_, cache);
  // Read after building: making a face may have dropped a stale one (never one of these).
  epoch_ = cache.epoch();
  return visible_;
}

void TextMesh::Draw(const RenderContext& context, const Affine& world, Vec2 origin, float unitsPerPixel,
                    Color tint) const {
  if (!visible_) return;
  if (layout_.outlineFace() != nullptr) {
    const Color c = style_.outlineColor;
    DrawQuads(context, *layout_.outlineFace(), layout_.outline(), world, origin, unitsPerPixel,
              {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
  }
  DrawQuads(context, *layout_.fillFace(), layout_.fill(), world, origin, unitsPerPixel, tint);
}

void TextMesh::DrawQuads(const RenderContext& context, GlyphAtlas& face, const std::vector<TextLayout::Quad>& quads,
                         const Affine& world, Vec2 origin, float unitsPerPixel, Color tint) const {
  const auto height = static_cast<float>(layout_.height());
  for (const TextLayout::Quad& q : quads) {
    // Layout rows run down from the top; local units run up from the bottom.
    const Vec2 corner{origin.x + q.x * unitsPerPixel, origin.y + (height - q.y - q.source.h) * unitsPerPixel};
    const Vec2 size{q.source.w * unitsPerPixel, q.source.h * unitsPerPixel};
    context.DrawLocal(face.Texture(q.page), q.source, world, corner, size, tint);
  }
}

}  // namespace engine
