/*
 * Drives an SDL_Renderer and hands out numeric ids for the textures it owns. Create picks a
 * renderer, and LoadTexture and CreateTexture both end in Adopt, which files the texture in a slot
 * table and returns its id. BeginFrame works out the scale and height that DoDraw needs to turn
 * y-up screen quads into SDL's output pixels, so it has to run before a frame's draws. EndFrame
 * presents the result.
 */
#include "engine/render/SdlRenderDevice.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/render/ImageFile.h"

namespace engine {
namespace {

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::Create(SDL_Window* window) {
  if (window == nullptr) return nullptr;
  // SDL reads this hint when a texture is created, so it must be set before the first one; "1"
  // selects linear filtering.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  bool vsync = true;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (renderer == nullptr) {
    vsync = false;
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (renderer == nullptr) {
    Log::Error(std::string("No renderer for the window: ") + SDL_GetError());
    return nullptr;
  }
  SDL_RendererInfo info;
  const char* name = "sdl";
  if (SDL_GetRendererInfo(renderer, &info) == 0) {
    name = info.name;
    // Asking for vsync does not guarantee it, so the flag reported by the renderer replaces the
    // assumption made above.
    vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  }
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  Log::Info(std::string("Rendering with SDL '") + name + "'" + (vsync ? " with vsync." : " without vsync."));
  return std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(renderer, name, vsync));
}

SdlRenderDevice::~SdlRenderDevice() {
  // Textures go before their renderer, because destroying the renderer would leave these pointers
  // dangling. Slots emptied by DestroyTexture are null.
  for (SDL_Texture* texture : textures_) {
    if (texture != nullptr) SDL_DestroyTexture(texture);
  }
  SDL_DestroyRenderer(renderer_);
}

// An id is its slot index plus one, which keeps 0 free to mean "no texture". With ids 1 to 3 in
// use, destroying 2 empties slot 1, and the next texture adopted gets id 2 again. Callers must
// therefore forget an id once they destroy it.
TextureId SdlRenderDevice::Adopt(SDL_Texture* texture) {
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  if (!freeIds_.empty()) {
    const TextureId id = freeIds_.back();
    freeIds_.pop_back();
    textures_[id - 1] = texture;
    return id;
  }
  textures_.push_back(texture);
  return static_cast<TextureId>(textures_.size());
}

TextureId SdlRenderDevice::LoadTexture(const std::string& path, int& width, int& height) {
  SDL_Surface* surface = LoadImageFile(path);
  if (surface == nullptr) return 0;
  width = surface->w;
  height = surface->h;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  // SDL copies the pixels into the texture, so the surface is released here for both the success
  // and the failure path.
  SDL_FreeSurface(surface);
  if (texture == nullptr) {
    Log::Error("Cannot upload texture '" + path + "': " + SDL_GetError());
    return 0;
  }
  return Adopt(texture);
}

TextureId SdlRenderDevice::CreateTexture(int width, int height, const std::uint8_t* rgba) {
  // RGBA32 means the bytes lie in R, G, B, A order on any endianness. SDL refuses empty textures,
  // hence the minimum side of 1.
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, std::max(1, width),
                        std::max(1, height));
  if (texture == nullptr) {
    Log::Error(std::string("Cannot create a texture: ") + SDL_GetError());
    return 0;
  }
  if (rgba != nullptr) SDL_UpdateTexture(texture, nullptr, rgba, width * 4);
  return Adopt(texture);
}

void SdlRenderDevice::DestroyTexture(TextureId texture) {
  // The null test makes a second destroy harmless: pushing an id twice onto freeIds_ would later
  // give two textures the same id.
  if (texture == 0 || texture > textures_.size() || textures_[texture - 1] == nullptr) return;
  SDL_DestroyTexture(textures_[texture - 1]);
  textures_[texture - 1] = nullptr;
  freeIds_.push_back(texture);
}

void SdlRenderDevice::BeginFrame(int screenWidth, int screenHeight, Color clear) {
  // Starting from the screen size gives a scale of 1 if the query fails to fill these in. An
  // 800-wide screen on a 1600-pixel output gives scaleX_ = 2.
  int outputWidth = screenWidth;
  int outputHeight = screenHeight;
  SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
  scaleX_ = static_cast<float>(outputWidth) / static_cast<float>(std::max(1, screenWidth));
  scaleY_ = static_cast<float>(outputHeight) / static_cast<float>(std::max(1, screenHeight));
  screenHeight_ = screenHeight;
  SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
  SDL_RenderClear(renderer_);
}

void SdlRenderDevice::DoDraw(TextureId texture, const PixelRect& source, const ScreenQuad& quad, Color tint) {
  if (texture == 0 || texture > textures_.size() || textures_[texture - 1] == nullptr) return;
  SDL_Texture* t = textures_[texture - 1];
  // Colour and alpha modulation are state of the texture, not of the draw, so they are set again
  // each time to replace the previous quad's tint.
  SDL_SetTextureColorMod(t, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b));
  SDL_SetTextureAlphaMod(t, ToByte(tint.a));
  const SDL_Rect src{static_cast<int>(std::lround(source.x)), static_cast<int>(std::lround(source.y)),
                     std::max(1, static_cast<int>(std::lround(source.w))),
                     std::max(1, static_cast<int>(std::lround(source.h)))};
  // A negative size covers the same area as a positive one; mirroring comes from the flip flags
  // alone.
  const float w = std::fabs(quad.width) * scaleX_;
  const float h = std::fabs(quad.height) * scaleY_;
  // Screen space is y-up; SDL's is y-down with clockwise angles.
  const float cx = quad.centerX * scaleX_;
  // With a screen height of 600, centerY 100 and scale 2, the centre lands at (600 - 100) * 2 =
  // 1000 output pixels from the top.
  const float cy = (static_cast<float>(screenHeight_) - quad.centerY) * scaleY_;
  const SDL_FRect dst{cx - w * 0.5f, cy - h * 0.5f, w, h};
  int flip = SDL_FLIP_NONE;
  if (quad.flipX) flip |= SDL_FLIP_HORIZONTAL;
  if (quad.flipY) flip |= SDL_FLIP_VERTICAL;
  // The null centre makes SDL rotate about the middle of dst, which is the quad's own centre.
  SDL_RenderCopyExF(renderer_, t, &src, &dst, -quad.angle, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderDevice::EndFrame() { SDL_RenderPresent(renderer_); }

// Call this before EndFrame, since SDL does not preserve the back buffer after presenting. The
// size is in output pixels, so it can exceed the screen size given to BeginFrame.
bool SdlRenderDevice::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return false;
  rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) != 0) {
    Log::Error(std::string("Cannot read the frame's pixels: ") + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
