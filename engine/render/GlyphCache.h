#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/World.h"
#include "engine/render/GlyphAtlas.h"

namespace engine {

class FontLibrary;

/// The glyph atlases of every face texts were drawn in (a font at one pixel size and outline
/// width). Once more than kMaxFaces exist (a window resized through many canvas scales), making a
/// new one drops the face unused the longest, never one used this frame; epoch() then moves on so
/// holders of faces look theirs up again. One per world (a world service).
class GlyphCache final : public WorldService {
 public:
  static constexpr std::size_t kMaxFaces = 24;

  static GlyphCache& Current() { return World::Current().Service<GlyphCache>(); }

  GlyphCache();
  ~GlyphCache() override;

  /// The face, marked as used this frame; nullptr when the font cannot be opened (logged once).
  GlyphAtlas* Face(const std::string& font, int pixelSize, int outline);
  /// Marks a face as used this frame, so it is not dropped under a text drawing with it.
  void Touch(GlyphAtlas& face) const { face.lastUsedFrame = world_.clock().frameCount; }
  /// Moves on whenever a face is dropped.
  std::uint32_t epoch() const { return epoch_; }
  std::size_t faceCount() const { return faces_.size(); }

 private:
  struct Entry {
    std::string font;
    int pixelSize;
    int outline;
    TTF_Font* ttf;
    std::unique_ptr<GlyphAtlas> atlas;
  };
  void DropStalest();

  World& world_;
  RenderSystem& renderer_;  // made before this cache, so it outlives the atlases' textures
  FontLibrary& fonts_;
  std::vector<Entry> faces_;
  std::vector<std::uint8_t> uploadScratch_;
  std::uint32_t epoch_ = 0;
};

}  // namespace engine
