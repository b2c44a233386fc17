#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vec.h"

namespace engine {

/// A texture as the device knows it; 0 is "none".
using TextureId = std::uint32_t;

/// A source rectangle in texture pixels (origin top-left, as image files store them).
struct PixelRect {
  float x = 0, y = 0, w = 0, h = 0;
};

/// Where a textured quad lands, in screen pixels (origin bottom-left, y up): its centre, its size,
/// its turn about the centre in degrees counter-clockwise, and mirroring of the texture.
struct ScreenQuad {
  float centerX = 0, centerY = 0;
  float width = 0, height = 0;
  float angle = 0;
  bool flipX = false;
  bool flipY = false;
};

/// What draws: the SDL backend on a window, or the null backend of headless runs. The game never
/// knows which; the render system picks one when it starts. Main thread only. Draw calls between
/// BeginFrame and EndFrame land in call order (later on top).
class RenderDevice {
 public:
  virtual ~RenderDevice() = default;

  virtual const char* name() const = 0;
  /// True when EndFrame waits for the display's refresh (then the runner need not pace frames).
  virtual bool presentsWithVsync() const = 0;

  /// Loads an image file (PNG). Returns 0 after logging when it cannot; fills its size in pixels.
  virtual TextureId LoadTexture(const std::string& path, int& width, int& height) = 0;
  /// A texture from RGBA bytes (4 per pixel, rows top to bottom).
  virtual TextureId CreateTexture(int width, int height, const std::uint8_t* rgba) = 0;
  virtual void DestroyTexture(TextureId texture) = 0;

  virtual void BeginFrame(int screenWidth, int screenHeight, Color clear) = 0;
  /// Draws `source` of `texture` onto `quad`, multiplied by `tint` (alpha included).
  void Draw(TextureId texture, const PixelRect& source, const ScreenQuad& quad, Color tint) {
    if (texture != lastTexture_) {
      ++textureSwitches_;
      lastTexture_ = texture;
    }
    ++drawCalls_;
    DoDraw(texture, source, quad, tint);
  }
  /// Presents the frame.
  virtual void EndFrame() = 0;

  /// Copies the frame drawn so far (call before EndFrame) as RGBA bytes, rows top to bottom.
  /// Returns false when the device keeps no pixels (null backend).
  virtual bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) = 0;

  /// Counters of the frame in progress (reset by ResetCounters, which BeginFrame callers do).
  std::uint32_t drawCalls() const { return drawCalls_; }
  std::uint32_t textureSwitches() const { return textureSwitches_; }
  void ResetCounters() {
    drawCalls_ = 0;
    textureSwitches_ = 0;
    lastTexture_ = 0;
  }

 protected:
  virtual void DoDraw(TextureId texture, const PixelRect& source, const ScreenQuad& quad, Color tint) = 0;

 private:
  std::uint32_t drawCalls_ = 0;
  std::uint32_t textureSwitches_ = 0;
  TextureId lastTexture_ = 0;
};

}  // namespace engine
