#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/app/World.h"
#include "engine/render/TextStyle.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

/// Turns text into pixels with SDL_ttf and the fonts shipped in assets/fonts. Line breaks ("\n")
/// start new lines, aligned with each other as the style says; nothing wraps on its own. Works
/// without a window. Fonts stay open for the world's life. One per world (a world service).
class TextRasterizer final : public WorldService {
 public:
  static TextRasterizer& Current() { return World::Current().Service<TextRasterizer>(); }

  TextRasterizer();
  ~TextRasterizer() override;

  /// Fills `rgba` (4 bytes per pixel, rows top to bottom) and the image size. Returns false with
  /// an empty image for empty text, and after one log line per font when the font cannot be opened.
  bool Rasterize(std::string_view text, const TextStyle& style, std::vector<std::uint8_t>& rgba, int& width,
                 int& height);

 private:
  TTF_Font* Font(const std::string& name, int pixelSize);

  bool ready_ = false;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
  std::string scratch_;
};

}  // namespace engine
