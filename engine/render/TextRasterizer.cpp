/*
 * Composes a text into a pixel buffer on the CPU. Rasterize lays the text out through the current
 * glyph cache, sizes the buffer from the layout and lets Compose blend the quads of each face into
 * it. The layout is a member, so its buffers are reused from call to call, and Compose reads the
 * image size from it.
 */
#include "engine/render/TextRasterizer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/GlyphCache.h"

namespace engine {

bool TextRasterizer::Rasterize(std::string_view text, const TextStyle& style, std::vector<std::uint8_t>& rgba,
                               int& width, int& height) {
  width = 0;
  height = 0;
  rgba.clear();
  if (!layout_.Build(text, style, GlyphCache::Current())) return false;
  width = layout_.width();
  height = layout_.height();
  // Compose blends with what the buffer already holds, so it must start fully transparent.
  rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
  // The outline goes first because later quads are blended over earlier ones.
  if (layout_.outlineFace() != nullptr) Compose(*layout_.outlineFace(), layout_.outline(), style.outlineColor, rgba);
  Compose(*layout_.fillFace(), layout_.fill(), Color::White(), rgba);
  return true;
}

void TextRasterizer::Compose(const GlyphAtlas& face, const std::vector<TextLayout::Quad>& quads, Color color,
                             std::vector<std::uint8_t>& rgba) const {
  const int width = layout_.width();
  const int height = layout_.height();
  const float source[3] = {color.r * 255.0f, color.g * 255.0f, color.b * 255.0f};
  for (const TextLayout::Quad& q : quads) {
    const std::vector<std::uint8_t>& alpha = face.PageAlpha(q.page);
    const int side = face.pageSide(q.page);
    for (int y = 0; y < static_cast<int>(q.source.h); ++y) {
      for (int x = 0; x < static_cast<int>(q.source.w); ++x) {
        const int tx = static_cast<int>(q.x) + x;
        const int ty = static_cast<int>(q.y) + y;
        // Ink reaching outside the image is cut off here, which keeps the write below inside the
        // buffer.
        if (tx < 0 || ty < 0 || tx >= width || ty >= height) continue;
        // Pages hold one alpha byte per pixel in rows of `side`, so the index is row times side
        // plus column.
        const std::size_t from = static_cast<std::size_t>(static_cast<int>(q.source.y) + y) * static_cast<std::size_t>(side) +
                                 static_cast<std::size_t>(static_cast<int>(q.source.x) + x);
        const float a = static_cast<float>(alpha[from]) / 255.0f * std::clamp(color.a, 0.0f, 1.0f);
        // Besides saving work, this keeps `combined` above zero for the division below.
        if (a <= 0) continue;
        // Straight-alpha "over", as a device blends a glyph onto what lies beneath.
        std::uint8_t* out = rgba.data() + (static_cast<std::size_t>(ty) * static_cast<std::size_t>(width) + static_cast<std::size_t>(tx)) * 4;
        const float below = static_cast<float>(out[3]) / 255.0f;
        const float combined = a + below * (1 - a);
        for (int c = 0; c < 3; ++c) {
          // White at page alpha 128 over opaque black gives combined 1 and a channel of 128. Over
          // a transparent pixel `below` is 0, so the source colour stays at full strength and only
          // the alpha becomes 128.
          const float mixed = (source[c] * a + static_cast<float>(out[c]) * below * (1 - a)) / combined;
          out[c] = static_cast<std::uint8_t>(std::lround(std::clamp(mixed, 0.0f, 255.0f)));
        }
        out[3] = static_cast<std::uint8_t>(std::lround(combined * 255.0f));
      }
    }
  }
}

}  // namespace engine
