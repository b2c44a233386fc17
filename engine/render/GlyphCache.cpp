/*
 * Finds a face by a linear search on clamped size, outline and font name, and opens it when the
 * search misses. Each hit or creation stamps the atlas with the current frame count, and that
 * stamp picks the face to drop once the list is full.
 */
#include "engine/render/GlyphCache.h"

#include <algorithm>

#include "engine/render/FontLibrary.h"
#include "engine/render/RenderSystem.h"

namespace engine {

GlyphCache::GlyphCache()
    : world_(World::Current()), renderer_(RenderSystem::Current()), fonts_(FontLibrary::Current()) {}

GlyphCache::~GlyphCache() = default;

GlyphAtlas* GlyphCache::Face(const std::string& font, int pixelSize, int outline) {
  pixelSize = std::clamp(pixelSize, 1, 512);
  outline = std::max(outline, 0);
  for (Entry& e : faces_) {
    if (e.pixelSize == pixelSize && e.outline == outline && e.font == font) {
      Touch(*e.atlas);
      return e.atlas.get();
    }
  }
  TTF_Font* ttf = fonts_.Open(font, pixelSize, outline);
  if (ttf == nullptr) return nullptr;
  if (faces_.size() >= kMaxFaces) DropStalest();
  faces_.push_back({font, pixelSize, outline, ttf, std::make_unique<GlyphAtlas>(ttf, outline, renderer_, uploadScratch_)});
  Touch(*faces_.back().atlas);
  return faces_.back().atlas.get();
}

void GlyphCache::DropStalest() {
  const std::uint64_t now = world_.clock().frameCount;
  auto stalest = std::min_element(faces_.begin(), faces_.end(), [](const Entry& a, const Entry& b) {
    return a.atlas->lastUsedFrame < b.atlas->lastUsedFrame;
  });
  // When even the stalest face was used this frame nothing is dropped, so the list may grow past
  // kMaxFaces.
  if (stalest == faces_.end() || stalest->atlas->lastUsedFrame >= now) return;
  TTF_Font* ttf = stalest->ttf;
  faces_.erase(stalest);  // the atlas goes before its font
  fonts_.Close(ttf);
  ++epoch_;
}

}  // namespace engine
