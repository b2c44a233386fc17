/*
 * Caches one text as a device texture. Update compares its inputs with the stored ones and, on a
 * difference, releases the old texture before rasterizing and uploading a new one. The renderer
 * and device generation recorded there let Release tell whether the id still belongs to the
 * current device.
 */
#include "engine/render/TextImage.h"

#include "engine/render/RenderSystem.h"
#include "engine/render/TextRasterizer.h"

namespace engine {

TextImage::~TextImage() { Release(); }

void TextImage::Release() {
  // A texture of an older device died with that device; never free its id on the new one.
  if (texture_ != 0 && owner_ != nullptr && owner_->deviceGeneration() == deviceGeneration_) {
    owner_->device().DestroyTexture(texture_);
  }
  texture_ = 0;
}

TextureId TextImage::Update(std::string_view text, const TextStyle& style, RenderSystem& renderer) {
  if (made_ && owner_ == &renderer && deviceGeneration_ == renderer.deviceGeneration() && text == text_ &&
      style == style_) {
    return texture_;
  }
  Release();
  owner_ = &renderer;
  deviceGeneration_ = renderer.deviceGeneration();
  text_.assign(text);
  style_ = style;
  // Set before rasterizing so that a failure is remembered as well, and the same text is not
  // retried every frame.
  made_ = true;
  width_ = 0;
  height_ = 0;
  if (TextRasterizer::Current().Rasterize(text_, style_, pixels_, width_, height_)) {
    texture_ = renderer.device().CreateTexture(width_, height_, pixels_.data());
  }
  pixels_.clear();
  pixels_.shrink_to_fit();
  return texture_;
}

}  // namespace engine
