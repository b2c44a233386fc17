#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Affine.h"
#include "engine/render/RenderContext.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextStyle.h"

namespace engine {

class GlyphCache;

/// A text drawn as quads from the glyph atlases, laid out again only when the text, the style or
/// the cache's faces change: an unchanged text costs a compare per frame, a changed one whose
/// glyphs were shown before costs a layout and no heap. Owned by the component showing it; call
/// Update every frame it is drawn, before Draw.
class TextMesh {
 public:
  /// Lays the text out if anything changed. Returns false when there is nothing to draw (empty text,
  /// a missing font).
  bool Update(std::string_view text, const TextStyle& style, GlyphCache& cache);
  /// Size of the laid-out text in pixels, outline included (0 x 0 when there is nothing to draw).
  int width() const { return layout_.width(); }
  int height() const { return layout_.height(); }
  const TextLayout& layout() const { return layout_; }

  /// Draws the text over the local rectangle whose lower-left corner is `origin`, one text pixel
  /// being `unitsPerPixel` local units of `world`. Glyphs take `tint`; the outline, under all of
  /// them, takes the style's outline colour times `tint`.
  void Draw(const RenderContext& context, const Affine& world, Vec2 origin, float unitsPerPixel, Color tint) const;

 private:
  void DrawQuads(const RenderContext& context, GlyphAtlas& face, const std::vector<TextLayout::Quad>& quads,
                 const Affine& world, Vec2 origin, float unitsPerPixel, Color tint) const;

  std::string text_;
  TextStyle style_;
  bool laidOut_ = false;
  bool visible_ = false;
  const GlyphCache* cache_ = nullptr;
  std::uint32_t epoch_ = 0;
  TextLayout layout_;
};

}  // namespace engine
