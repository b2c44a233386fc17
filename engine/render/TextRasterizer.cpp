#include "engine/render/TextRasterizer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "engine/log/Log.h"
#include "engine/render/AssetRoots.h"

namespace engine {
namespace {

SDL_Color ToSdl(Color c) {
  auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

int WrappedAlign(TextAnchor a) {
  switch (HorizontalPart(a)) {
    case 0:
      return TTF_WRAPPED_ALIGN_LEFT;
    case 2:
      return TTF_WRAPPED_ALIGN_RIGHT;
    default:
      return TTF_WRAPPED_ALIGN_CENTER;
  }
}

// Blended glyphs come back ARGB; the devices take RGBA bytes.
SDL_Surface* ToRgba(SDL_Surface* surface) {
  if (surface == nullptr) return nullptr;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  return converted;
}

}  // namespace

TextRasterizer::TextRasterizer() {
  if (TTF_Init() != 0) {
    Log::Error(std::string("Text rendering is unavailable: ") + TTF_GetError());
    return;
  }
  ready_ = true;
}

TextRasterizer::~TextRasterizer() {
  for (auto& [key, font] : fonts_) {
    if (font != nullptr) TTF_CloseFont(font);
  }
  if (ready_) TTF_Quit();
}

TTF_Font* TextRasterizer::Font(const std::string& name, int pixelSize) {
  const auto key = std::make_pair(name, pixelSize);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  const std::string path = (AssetRoots::Source() / "fonts" / (name + ".ttf")).string();
  TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
  if (font == nullptr) {
    const bool firstFailure =
        std::none_of(fonts_.begin(), fonts_.end(), [&](const auto& e) { return e.first.first == name && !e.second; });
    if (firstFailure) Log::Error("Cannot open the font '" + path + "': " + TTF_GetError());
  }
  fonts_.emplace(key, font);
  return font;
}

bool TextRasterizer::Rasterize(std::string_view text, const TextStyle& style, std::vector<std::uint8_t>& rgba,
                               int& width, int& height) {
  width = 0;
  height = 0;
  rgba.clear();
  if (!ready_ || text.empty()) return false;
  TTF_Font* font = Font(style.font, std::clamp(style.pixelSize, 1, 512));
  if (font == nullptr) return false;
  scratch_.assign(text);  // SDL_ttf wants a terminated string
  TTF_SetFontWrappedAlign(font, WrappedAlign(style.alignment));
  TTF_SetFontOutline(font, 0);
  SDL_Surface* fill = ToRgba(TTF_RenderUTF8_Blended_Wrapped(font, scratch_.c_str(), {255, 255, 255, 255}, 0));
  if (fill == nullptr) {
    Log::Error(std::string("Cannot rasterise text: ") + TTF_GetError());
    return false;
  }
  SDL_Surface* image = fill;
  if (style.outline > 0) {
    // The outline is the same text drawn fatter underneath, so glyphs stay readable on any background.
    TTF_SetFontOutline(font, style.outline);
    SDL_Surface* outline =
        ToRgba(TTF_RenderUTF8_Blended_Wrapped(font, scratch_.c_str(), ToSdl(style.outlineColor), 0));
    TTF_SetFontOutline(font, 0);
    if (outline != nullptr) {
      SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
      SDL_Rect at{style.outline, style.outline, fill->w, fill->h};
      SDL_BlitSurface(fill, nullptr, outline, &at);
      SDL_FreeSurface(fill);
      image = outline;
    }
  }
  width = image->w;
  height = image->h;
  rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  SDL_LockSurface(image);
  for (int y = 0; y < height; ++y) {
    std::memcpy(rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4,
                static_cast<const std::uint8_t*>(image->pixels) + static_cast<std::ptrdiff_t>(y) * image->pitch,
                static_cast<std::size_t>(width) * 4);
  }
  SDL_UnlockSurface(image);
  SDL_FreeSurface(image);
  return true;
}

}  // namespace engine
