#pragma once
#include <string>

struct SDL_Surface;

namespace engine {

/// Reads an image file (PNG) into a surface the caller frees; nullptr after logging when it cannot.
SDL_Surface* LoadImageFile(const std::string& path);

}  // namespace engine
