#include "engine/render/NullRenderDevice.h"

#include <SDL2/SDL.h>

#include "engine/render/ImageFile.h"

namespace engine {

TextureId NullRenderDevice::LoadTexture(const std::string& path, int& width, int& height) {
  // Headless runs still read the image so a missing or broken file fails the same way as on screen
  // and sizes come out right; the pixels are dropped at once.
  SDL_Surface* surface = LoadImageFile(path);
  if (surface == nullptr) return 0;
  width = surface->w;
  height = surface->h;
  SDL_FreeSurface(surface);
  return CreateTexture(width, height, nullptr);
}

TextureId NullRenderDevice::CreateTexture(int, int, const std::uint8_t*) {
  textures_.push_back(true);
  ++live_;
  return static_cast<TextureId>(textures_.size());
}

void NullRenderDevice::DestroyTexture(TextureId texture) {
  if (texture == 0 || texture > textures_.size() || !textures_[texture - 1]) return;
  textures_[texture - 1] = false;
  --live_;
}

void NullRenderDevice::BeginFrame(int, int, Color) { frame_.clear(); }

void NullRenderDevice::DoDraw(TextureId texture, const PixelRect& source, const ScreenQuad& quad, Color tint) {
  frame_.push_back({texture, source, quad, tint});
}

}  // namespace engine
