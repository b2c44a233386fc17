/*
 * Turns UTF-8 text into positioned glyph quads in two passes. MeasureLines decodes the text,
 * records a pen per glyph and finds each line's extent. PlaceQuads then needs the widest line to
 * align the others, so it can run only after measuring. Build orders these steps and adds room for
 * the outline.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

#include "engine/render/GlyphCache.h"

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// One code point from `text` at `at`, moving `at` past it.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  int extra = 0;
  char32_t value = 0;
  if (lead < 0x80) {
    ++at;
    return lead;
  }
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    value = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    value = lead & 0x07;
  } else {
    ++at;
    return kReplacement;
  }
  // A sequence cut off by the end of the text consumes just its lead byte, so decoding always
  // advances and never reads past the end.
  if (at + static_cast<std::size_t>(extra) >= text.size()) {
    ++at;
    return kReplacement;
  }
  for (int i = 1; i <= extra; ++i) {
    const auto byte = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
    // The offending byte is left for the next call: C3 41 yields U+FFFD and then 'A'.
    if (!IsContinuation(byte)) {
      ++at;
      return kReplacement;
    }
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    value = (value << 6) | (byte & 0x3F);
  }
  at += static_cast<std::size_t>(extra) + 1;
  return value;
}

}  // namespace

void TextLayout::Clear() {
  fillFace_ = nullptr;
  outlineFace_ = nullptr;
  pens_.clear();
  lines_.clear();
  fill_.clear();
  outline_.clear();
  textWidth_ = 0;
  width_ = 0;
  height_ = 0;
}

bool TextLayout::Build(std::string_view text, const TextStyle& style, GlyphCache& cache) {
  Clear();
  if (text.empty()) return false;
  fillFace_ = cache.Face(style.font, style.pixelSize, 0);
  if (fillFace_ == nullptr) return false;
  MeasureLines(text);
  // Line breaks alone produce lines without width; clearing again drops them so the layout is
  // really empty.
  if (textWidth_ == 0) {
    Clear();
    return false;
  }
  if (style.outline > 0) outlineFace_ = cache.Face(style.font, style.pixelSize, style.outline);
  // If the outline face cannot be had, the text is laid out without an outline and without its
  // padding.
  const int outlinePixels = outlineFace_ != nullptr ? style.outline : 0;
  width_ = textWidth_ + 2 * outlinePixels;
  // Two lines with skip 20, line height 18 and outline 2 give 20 + 18 + 4 = 42.
  height_ = (lineCount() - 1) * fillFace_->lineSkip() + fillFace_->lineHeight() + 2 * outlinePixels;
  PlaceQuads(style.alignment, outlinePixels);
  return true;
}

void TextLayout::MeasureLines(std::string_view text) {
  // A line spans its pens' ink and advances; a glyph whose ink starts left of the first pen moves
  // the whole line right.
  int pen = 0;
  // A first glyph with minX -2, maxX 8 and advance 9 gives left -2 and right 9, so the line is 11
  // wide and its first pen starts at 2.
  int left = 0;
  int right = 0;
  char32_t previous = 0;
  auto endLine = [&] {
    right = std::max(right, pen);
    // An empty line repeats the previous end index, so it owns no pens but still takes up a row.
    lines_.push_back({pens_.size(), right - left, -left});
    textWidth_ = std::max(textWidth_, right - left);
    pen = left = right = 0;
    // Zero marks the start of a line, which stops kerning against the last glyph of the line
    // above.
    previous = 0;
  };
  for (std::size_t at = 0; at < text.size();) {
    const char32_t codePoint = NextCodePoint(text, at);
    if (codePoint == '\n') {
      endLine();
      continue;
    }
    const GlyphAtlas::Glyph& glyph = fillFace_->Find(codePoint);
    if (previous != 0) pen += fillFace_->Kerning(previous, codePoint);
    left = std::min(left, pen + glyph.minX);
    right = std::max(right, pen + glyph.maxX);
    // The glyph's address is kept for PlaceQuads, so references from Find must stay valid while
    // later glyphs are looked up.
    pens_.push_back({codePoint, pen, &glyph});
    pen += glyph.advance;
    previous = codePoint;
  }
  // Closes the last line, which has no break of its own; "a\n" therefore counts two lines.
  endLine();
}

void TextLayout::PlaceQuads(TextAnchor alignment, int outlinePixels) {
  std::size_t begin = 0;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    const int spare = textWidth_ - line.width;
    // In a text 100 wide, a line of 40 has 60 to spare: it shifts by 0, 30 or 60.
    const int shift = HorizontalPart(alignment) == 0 ? 0 : HorizontalPart(alignment) == 1 ? spare / 2 : spare;
    const int lineX = outlinePixels + shift + line.inkStart;
    const int lineY = static_cast<int>(i) * fillFace_->lineSkip();
    for (std::size_t p = begin; p < line.end; ++p) {
      const Pen& pen = pens_[p];
      if (outlineFace_ != nullptr) {
        const GlyphAtlas::Glyph& grown = outlineFace_->Find(pen.codePoint);
        if (grown.page >= 0) {
          outline_.push_back({grown.page, grown.source, static_cast<float>(lineX + pen.x + grown.inkX),
                              static_cast<float>(lineY + grown.inkY)});
        }
      }
      const GlyphAtlas::Glyph& glyph = *pen.glyph;
      // A negative page gives no quad, yet the glyph's advance is already part of the following
      // pens.
      if (glyph.page < 0) continue;
      fill_.push_back({glyph.page, glyph.source, static_cast<float>(lineX + pen.x + glyph.inkX),
                       static_cast<float>(outlinePixels + lineY + glyph.inkY)});
    }
    begin = line.end;
  }
}

}  // namespace engine
