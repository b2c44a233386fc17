#pragma once
#include <vector>

#include "engine/render/RenderDevice.h"

namespace engine {

/// The headless backend: keeps texture sizes, no pixels, and records the last frame's draw calls in a
/// reused buffer, so tests can read what would have been drawn and in which order.
class NullRenderDevice final : public RenderDevice {
 public:
  struct DrawRecord {
    TextureId texture;
    PixelRect source;
    ScreenQuad quad;
    Color tint;
  };

  const char* name() const override { return "null"; }
  bool presentsWithVsync() const override { return false; }

  TextureId LoadTexture(const std::string& path, int& width, int& height) override;
  TextureId CreateTexture(int width, int height, const std::uint8_t* rgba) override;
  void DestroyTexture(TextureId texture) override;

  void BeginFrame(int screenWidth, int screenHeight, Color clear) override;
  void EndFrame() override { ++framesPresented_; }
  bool ReadPixels(std::vector<std::uint8_t>&, int&, int&) override { return false; }

  /// Draws of the frame in progress, or of the last frame once it ended.
  const std::vector<DrawRecord>& frame() const { return frame_; }
  int framesPresented() const { return framesPresented_; }
  std::size_t liveTextures() const { return live_; }

 protected:
  void DoDraw(TextureId texture, const PixelRect& source, const ScreenQuad& quad, Color tint) override;

 private:
  std::vector<DrawRecord> frame_;
  std::vector<bool> textures_;  // index = id - 1; true while live
  std::size_t live_ = 0;
  int framesPresented_ = 0;
};

}  // namespace engine
