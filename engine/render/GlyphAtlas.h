#pragma once
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderDevice.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class RenderSystem;

/// One face of a font (a file at one pixel size and outline width): its line metrics and every glyph
/// asked for so far, each rasterised once by SDL_ttf in white (alpha = coverage), trimmed to its ink
/// and packed with the others into square pages. A page's texture is made on the device when first
/// drawn, and again after glyphs joined the page or the device changed, so a text whose glyphs
/// were shown before costs no rasterising, no upload and no heap. Main thread only.
class GlyphAtlas {
 public:
  /// A glyph as SDL_ttf places it on a line, in pixels.
  struct Glyph {
    int advance = 0;         // from this pen position to the next
    int minX = 0, maxX = 0;  // ink extent from the pen, as SDL_ttf measures lines
    int inkX = 0, inkY = 0;  // top-left of the packed ink: from the pen, and from the top of the line
    int page = -1;           // -1: nothing to draw (a space)
    PixelRect source;        // the ink in its page
  };

  /// `font` stays owned by the font library; `outline` is the width it was opened with. Uploads
  /// expand pages into `uploadScratch`, shared by all faces.
  GlyphAtlas(TTF_Font* font, int outline, RenderSystem& renderer, std::vector<std::uint8_t>& uploadScratch);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  /// From the top of one line to the top of the next.
  int lineSkip() const { return lineSkip_; }
  /// Height of one line, outline included.
  int lineHeight() const { return lineHeight_; }

  /// The glyph of a code point, rasterised and packed on first use. A code point the font lacks
  /// shows the font's missing-glyph box. The reference stays valid for the atlas's life.
  const Glyph& Find(char32_t codePoint);
  /// Pixels between the pens of two neighbouring code points beyond the first one's advance.
  int Kerning(char32_t left, char32_t right);

  /// The device texture of a page (0 when the device cannot make one).
  TextureId Texture(int page);
  int pageCount() const { return static_cast<int>(pages_.size()); }
  int pageSide(int page) const { return pages_[static_cast<std::size_t>(page)].side; }
  /// Coverage of a page, one byte per pixel, rows top to bottom.
  const std::vector<std::uint8_t>& PageAlpha(int page) const { return pages_[static_cast<std::size_t>(page)].alpha; }

  /// The frame a text last used this face (the glyph cache drops faces left unused the longest).
  std::uint64_t lastUsedFrame = 0;

 private:
  struct Page {
    int side = 0;
    std::vector<std::uint8_t> alpha;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;  // the row being filled
    bool changed = true;
    TextureId texture = 0;
    std::uint32_t deviceGeneration = 0;
  };
  static constexpr int kAscii = 128;
  static constexpr std::int8_t kUnknownKerning = INT8_MIN;

  Glyph Rasterize(char32_t codePoint);
  /// Packs a w x h block (a free pixel around it, so filtering never bleeds between glyphs) and
  /// returns its page and top-left corner.
  int Place(int w, int h, int& x, int& y);
  void ReleaseTextures();

  TTF_Font* font_;
  int outline_;
  RenderSystem& renderer_;
  std::vector<std::uint8_t>& uploadScratch_;
  int lineSkip_ = 0;
  int lineHeight_ = 0;
  int defaultSide_ = 256;
  std::array<Glyph, kAscii> ascii_{};
  std::array<bool, kAscii> asciiKnown_{};
  std::unordered_map<char32_t, Glyph> others_;
  std::vector<std::int8_t> asciiKerning_;  // kAscii * kAscii pairs, filled on first use
  std::vector<Page> pages_;
};

}  // namespace engine
