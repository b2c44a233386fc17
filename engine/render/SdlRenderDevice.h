#pragma once
#include <memory>
#include <vector>

#include "engine/render/RenderDevice.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

/// The window backend on SDL_Renderer: hardware accelerated with vsync where the machine offers it,
/// the software renderer otherwise. Textures are blended with straight alpha and filtered linearly
/// so scaled art stays smooth.
class SdlRenderDevice final : public RenderDevice {
 public:
  /// Returns nullptr (after logging why) when no renderer can be made for the window.
  static std::unique_ptr<SdlRenderDevice> Create(SDL_Window* window);
  ~SdlRenderDevice() override;

  const char* name() const override { return name_; }
  bool presentsWithVsync() const override { return vsync_; }

  TextureId LoadTexture(const std::string& path, int& width, int& height) override;
  TextureId CreateTexture(int width, int height, const std::uint8_t* rgba) override;
  void DestroyTexture(TextureId texture) override;

  void BeginFrame(int screenWidth, int screenHeight, Color clear) override;
  void EndFrame() override;
  bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;

 protected:
  void DoDraw(TextureId texture, const PixelRect& source, const ScreenQuad& quad, Color tint) override;

 private:
  SdlRenderDevice(SDL_Renderer* renderer, const char* name, bool vsync)
      : renderer_(renderer), name_(name), vsync_(vsync) {}
  TextureId Adopt(SDL_Texture* texture);

  SDL_Renderer* renderer_;
  const char* name_;
  bool vsync_;
  int screenHeight_ = 0;
  float scaleX_ = 1, scaleY_ = 1;  // output pixels per screen pixel (high-density windows)
  std::vector<SDL_Texture*> textures_;  // index = id - 1
  std::vector<TextureId> freeIds_;
};

}  // namespace engine
