#pragma once
#include <map>
#include <string>
#include <tuple>

#include "engine/app/World.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

/// The fonts shipped in assets/fonts ("DejaVuSans-Bold" opens DejaVuSans-Bold.ttf) through SDL_ttf,
/// opened on first use and kept for the world's life. Each pixel size and outline width is its own
/// SDL_ttf font, so nothing ever switches a shared font's outline back and forth. Works without a
/// window. One per world (a world service).
class FontLibrary final : public WorldService {
 public:
  static FontLibrary& Current() { return World::Current().Service<FontLibrary>(); }

  FontLibrary();
  ~FontLibrary() override;

  /// The font at `pixelSize` (clamped to 1..512) with an outline of `outline` pixels (0 = none), or
  /// nullptr when SDL_ttf is unavailable or the file cannot be opened (one log line per file).
  TTF_Font* Open(const std::string& name, int pixelSize, int outline);
  /// Closes a font Open returned, once nothing draws with it any more.
  void Close(TTF_Font* font);

 private:
  bool ready_ = false;
  std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;
};

}  // namespace engine
