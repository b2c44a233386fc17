/*
 * Opens SDL_ttf fonts on demand and owns them in a map keyed by name, size and outline. Open fills
 * the map, failures included, Close removes one entry, and the destructor closes what is left
 * before shutting SDL_ttf down.
 */
#include "engine/render/FontLibrary.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/render/AssetRoots.h"

namespace engine {

FontLibrary::FontLibrary() {
  if (TTF_Init() != 0) {
    Log::Error(std::string("Text rendering is unavailable: ") + TTF_GetError());
    return;
  }
  ready_ = true;
}

FontLibrary::~FontLibrary() {
  for (auto& [key, font] : fonts_) {
    if (font != nullptr) TTF_CloseFont(font);
  }
  if (ready_) TTF_Quit();
}

TTF_Font* FontLibrary::Open(const std::string& name, int pixelSize, int outline) {
  if (!ready_) return nullptr;
  // Clamping before the lookup lets equivalent requests share an entry: sizes 0 and 1 both become
  // 1.
  auto key = std::make_tuple(name, std::clamp(pixelSize, 1, 512), std::max(outline, 0));
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  const std::string path = (AssetRoots::Source() / "fonts" / (name + ".ttf")).string();
  TTF_Font* font = TTF_OpenFont(path.c_str(), std::get<1>(key));
  if (font == nullptr) {
    // Must run before the null entry is added below, or it would find itself. A name failing at
    // size 12 logs; at size 20 it stays silent.
    const bool firstFailure = std::none_of(fonts_.begin(), fonts_.end(),
                                           [&](const auto& e) { return std::get<0>(e.first) == name && !e.second; });
    if (firstFailure) Log::Error("Cannot open the font '" + path + "': " + TTF_GetError());
  } else if (std::get<2>(key) > 0) {
    TTF_SetFontOutline(font, std::get<2>(key));
  }
  fonts_.emplace(std::move(key), font);
  return font;
}

void FontLibrary::Close(TTF_Font* font) {
  if (font == nullptr) return;
  for (auto it = fonts_.begin(); it != fonts_.end(); ++it) {
    if (it->second != font) continue;
    TTF_CloseFont(font);
    fonts_.erase(it);
    return;
  }
}

}  // namespace engine
