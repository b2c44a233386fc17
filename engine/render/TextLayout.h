#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/render/GlyphAtlas.h"
#include "engine/render/TextStyle.h"

namespace engine {

class GlyphCache;

/// A text laid out in pixels as quads of glyph atlas pages, the way SDL_ttf lays out a whole
/// text: "\n" starts a new line and the lines align with each other (left, centred or right
/// within the widest) as the style says; nothing wraps on its own. Pens move by each glyph's
/// advance and the font's kerning. An outline is the same text in a face grown by the outline,
/// under the glyphs, which sit `outline` pixels in. Building again reuses the buffers: a text
/// whose glyphs were shown before lays out without the heap.
class TextLayout {
 public:
  /// One glyph's ink: its page and place there, and its top-left corner in pixels from the top-left
  /// of the text (y down).
  struct Quad {
    int page;
    PixelRect source;
    float x, y;
  };

  /// Lays `text` (UTF-8; a malformed byte reads as U+FFFD) out. Returns false and stays empty for
  /// text that takes no room (empty, or only line breaks) and when the font cannot be opened.
  bool Build(std::string_view text, const TextStyle& style, GlyphCache& cache);
  void Clear();

  /// Size of the text in pixels, outline included.
  int width() const { return width_; }
  int height() const { return height_; }
  int lineCount() const { return static_cast<int>(lines_.size()); }
  /// The faces the quads are cut from (nullptr when unused).
  GlyphAtlas* fillFace() const { return fillFace_; }
  GlyphAtlas* outlineFace() const { return outlineFace_; }
  const std::vector<Quad>& fill() const { return fill_; }
  const std::vector<Quad>& outline() const { return outline_; }

 private:
  struct Pen {
    char32_t codePoint;
    int x;
    const GlyphAtlas::Glyph* glyph;
  };
  struct Line {
    std::size_t end;  // one past its last pen
    int width;
    int inkStart;  // from the line's left edge to its first pen
  };
  void MeasureLines(std::string_view text);
  void PlaceQuads(TextAnchor alignment, int outlinePixels);

  GlyphAtlas* fillFace_ = nullptr;
  GlyphAtlas* outlineFace_ = nullptr;
  std::vector<Pen> pens_;
  std::vector<Line> lines_;
  std::vector<Quad> fill_;
  std::vector<Quad> outline_;
  int textWidth_ = 0;  // widest line, outline excluded
  int width_ = 0;
  int height_ = 0;
};

}  // namespace engine
