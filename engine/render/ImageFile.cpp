/*
 * Wraps SDL_image's loader, logging the path and its error text when a file cannot be read.
 */
#include "engine/render/ImageFile.h"

#include <SDL2/SDL_image.h>

#include "engine/log/Log.h"

namespace engine {

SDL_Surface* LoadImageFile(const std::string& path) {
  SDL_Surface* surface = IMG_Load(path.c_str());
  if (surface == nullptr) Log::Error("Cannot load texture '" + path + "': " + IMG_GetError());
  return surface;
}

}  // namespace engine
