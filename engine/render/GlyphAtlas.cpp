/*
 * Rasterises glyphs of one font on demand, packs their alpha into square pages in memory and turns
 * those pages into textures when asked. Find caches each glyph; a miss goes through Rasterize,
 * which crops the ink and has Place reserve room for it, then marks the page changed. Texture
 * uploads a page only if it changed or the render device was replaced, so finding all glyphs of a
 * text before asking for textures saves uploads. The alpha kept in memory is what lets pages
 * survive a device change.
 */
#include "engine/render/GlyphAtlas.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

constexpr int kPadding = 1;

}  // namespace

// The font is borrowed: nothing here closes it, and it must stay open while glyphs or kerning may
// still be asked for. The renderer and the scratch buffer are held by reference and must outlive
// the atlas too.
GlyphAtlas::GlyphAtlas(TTF_Font* font, int outline, RenderSystem& renderer, std::vector<std::uint8_t>& uploadScratch)
    : font_(font), outline_(outline), renderer_(renderer), uploadScratch_(uploadScratch) {
  lineSkip_ = TTF_FontLineSkip(font_);
  lineHeight_ = TTF_FontHeight(font_) + 2 * outline_;
  // About six lines of glyphs per page: one page holds the usual character set of a face.
  defaultSide_ = std::clamp(static_cast<int>(std::bit_ceil(static_cast<unsigned>(lineHeight_ * 6))), 128, 1024);
  asciiKerning_.assign(static_cast<std::size_t>(kAscii * kAscii), kUnknownKerning);
}

GlyphAtlas::~GlyphAtlas() { ReleaseTextures(); }

void GlyphAtlas::ReleaseTextures() {
  // A texture of an older device died with that device; never free its id on the new one.
  for (Page& page : pages_) {
    if (page.texture != 0 && page.deviceGeneration == renderer_.deviceGeneration()) {
      renderer_.device().DestroyTexture(page.texture);
    }
    page.texture = 0;
  }
}

// A failed or blank glyph is cached like any other, so it is rasterised once. ASCII goes to a flat
// array to skip the map lookup.
const GlyphAtlas::Glyph& GlyphAtlas::Find(char32_t codePoint) {
  if (codePoint < kAscii) {
    if (!asciiKnown_[codePoint]) {
      ascii_[codePoint] = Rasterize(codePoint);
      asciiKnown_[codePoint] = true;
    }
    return ascii_[codePoint];
  }
  if (auto it = others_.find(codePoint); it != others_.end()) return it->second;
  return others_.emplace(codePoint, Rasterize(codePoint)).first->second;
}

int GlyphAtlas::Kerning(char32_t left, char32_t right) {
  if (left >= kAscii || right >= kAscii) return TTF_GetFontKerningSizeGlyphs32(font_, left, right);
  std::int8_t& known = asciiKerning_[left * kAscii + right];
  if (known == kUnknownKerning) {
    // The clamp keeps the value within int8 before the narrowing cast.
    known = static_cast<std::int8_t>(std::clamp(TTF_GetFontKerningSizeGlyphs32(font_, left, right), -127, 127));
  }
  return known;
}

GlyphAtlas::Glyph GlyphAtlas::Rasterize(char32_t codePoint) {
  Glyph glyph;
  // Returns a fresh glyph so that no half-filled metrics escape. Later failures return `glyph`
  // instead, keeping the advance so the pen still moves.
  if (TTF_GlyphMetrics32(font_, codePoint, &glyph.minX, &glyph.maxX, nullptr, nullptr, &glyph.advance) != 0) return {};
  SDL_Surface* cell = TTF_RenderGlyph32_Blended(font_, codePoint, {255, 255, 255, 255});
  if (cell == nullptr) return glyph;
  if (cell->format->format != SDL_PIXELFORMAT_ARGB8888) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(cell, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(cell);
    cell = converted;
    if (cell == nullptr) return glyph;
  }
  SDL_LockSurface(cell);
  auto alphaAt = [cell](int x, int y) {
    const auto* row = static_cast<const std::uint8_t*>(cell->pixels) + static_cast<std::ptrdiff_t>(y) * cell->pitch;
    std::uint32_t pixel;
    // The copy reads the pixel without alignment or aliasing trouble; alpha is the top byte of
    // ARGB8888.
    std::memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
    return static_cast<std::uint8_t>(pixel >> 24);
  };
  // The box starts inside out, so the first inked pixel sets all four sides and `right` stays -1
  // for a cell without ink, such as a space. Ink in columns 2 to 7 gives a width of 6.
  int left = cell->w, top = cell->h, right = -1, bottom = -1;
  for (int y = 0; y < cell->h; ++y) {
    for (int x = 0; x < cell->w; ++x) {
      if (alphaAt(x, y) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right >= 0) {
    const int w = right - left + 1;
    const int h = bottom - top + 1;
    int px = 0;
    int py = 0;
    glyph.page = Place(w, h, px, py);
    // Fetched only after Place, which may have added a page.
    Page& page = pages_[static_cast<std::size_t>(glyph.page)];
    for (int y = 0; y < h; ++y) {
      std::uint8_t* out = page.alpha.data() + static_cast<std::size_t>(py + y) * static_cast<std::size_t>(page.side);
      for (int x = 0; x < w; ++x) out[px + x] = alphaAt(left + x, top + y);
    }
    page.changed = true;
    glyph.source = {static_cast<float>(px), static_cast<float>(py), static_cast<float>(w), static_cast<float>(h)};
    // SDL_ttf starts a glyph's cell where its ink starts when that is left of the pen, and grows
    // the cell by the outline on every side.
    glyph.inkX = std::min(0, glyph.minX) - outline_ + left;
    glyph.inkY = top;
  }
  SDL_UnlockSurface(cell);
  SDL_FreeSurface(cell);
  return glyph;
}

// Fills the last page in rows, left to right; earlier pages are never revisited. Each glyph
// reserves one extra pixel left and above: with w = 10 the first sits at x = 1 and the next at x =
// 12, leaving column 11 empty so filtering does not mix neighbours.
int GlyphAtlas::Place(int w, int h, int& x, int& y) {
  const int bw = w + kPadding;
  const int bh = h + kPadding;
  if (!pages_.empty()) {
    Page& page = pages_.back();
    // Row is full: the next one starts below the tallest glyph of this one.
    if (page.shelfX + bw > page.side) {
      page.shelfY += page.shelfHeight;
      page.shelfX = 0;
      page.shelfHeight = 0;
    }
    if (page.shelfX + bw <= page.side && page.shelfY + bh <= page.side) {
      x = page.shelfX + kPadding;
      y = page.shelfY + kPadding;
      page.shelfX += bw;
      page.shelfHeight = std::max(page.shelfHeight, bh);
      return static_cast<int>(pages_.size()) - 1;
    }
  }
  // A glyph larger than a usual page (a huge size) gets a page of its own size.
  Page& page = pages_.emplace_back();
  // With a default side of 256, a glyph 300 wide needs 302 and gets a page of 512.
  page.side = std::max(defaultSide_, static_cast<int>(std::bit_ceil(static_cast<unsigned>(std::max(bw, bh) + kPadding))));
  page.alpha.assign(static_cast<std::size_t>(page.side) * static_cast<std::size_t>(page.side), 0);
  x = kPadding;
  y = kPadding;
  page.shelfX = bw;
  page.shelfHeight = bh;
  return static_cast<int>(pages_.size()) - 1;
}

// The id can change between calls, because a changed page gets a new texture and the old one is
// destroyed. Ask again after finding new glyphs instead of keeping the id.
TextureId GlyphAtlas::Texture(int index) {
  Page& page = pages_[static_cast<std::size_t>(index)];
  const std::uint32_t generation = renderer_.deviceGeneration();
  if (page.texture != 0 && page.deviceGeneration == generation && !page.changed) return page.texture;
  // An id from an earlier device is dropped without a destroy call, since the new device may use
  // the same number for something else.
  if (page.texture != 0 && page.deviceGeneration == generation) renderer_.device().DestroyTexture(page.texture);
  // White everywhere, so filtering at the glyph edges blends towards white, not black.
  uploadScratch_.resize(page.alpha.size() * 4);
  for (std::size_t i = 0; i < page.alpha.size(); ++i) {
    uploadScratch_[i * 4] = 255;
    uploadScratch_[i * 4 + 1] = 255;
    uploadScratch_[i * 4 + 2] = 255;
    uploadScratch_[i * 4 + 3] = page.alpha[i];
  }
  page.texture = renderer_.device().CreateTexture(page.side, page.side, uploadScratch_.data());
  page.deviceGeneration = generation;
  page.changed = false;
  return page.texture;
}

}  // namespace engine
