#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/TextStyle.h"

namespace engine {

class RenderSystem;

/// A text turned into one device texture, remade only when the text, the style or the device
/// changes: an unchanged label costs a string compare per frame. Owned by the component showing it.
class TextImage {
 public:
  TextImage() = default;
  ~TextImage();
  TextImage(const TextImage&) = delete;
  TextImage& operator=(const TextImage&) = delete;

  /// The texture showing `text` in `style` (0 for empty text or a missing font).
  TextureId Update(std::string_view text, const TextStyle& style, RenderSystem& renderer);
  /// Size of the image in pixels.
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void Release();

  std::string text_;
  TextStyle style_;
  bool made_ = false;
  TextureId texture_ = 0;
  int width_ = 0;
  int height_ = 0;
  RenderSystem* owner_ = nullptr;
  std::uint32_t deviceGeneration_ = 0;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
