#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/app/World.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextStyle.h"

namespace engine {

/// A text as pixels, composed from the glyph atlases exactly as the glyph quads draw it: the
/// outline in its colour, the white glyphs over it. For screenshots of texts, tools and checks;
/// drawing goes through TextMesh. Works without a window. One per world (a world service).
class TextRasterizer final : public WorldService {
 public:
  static TextRasterizer& Current() { return World::Current().Service<TextRasterizer>(); }

  /// Fills `rgba` (4 bytes per pixel, straight alpha, rows top to bottom) and the image size.
  /// Returns false with an empty image for text that takes no room, and when the font cannot be
  /// opened (one log line per font).
  bool Rasterize(std::string_view text, const TextStyle& style, std::vector<std::uint8_t>& rgba, int& width,
                 int& height);

 private:
  void Compose(const GlyphAtlas& face, const std::vector<TextLayout::Quad>& quads, Color color,
               std::vector<std::uint8_t>& rgba) const;

  TextLayout layout_;
};

}  // namespace engine
