/*
 * Separates naming an image from uploading it: Acquire hands out a handle for a path, and Resolve
 * loads the texture on first use.
 */
#include "engine/render/TextureCache.h"

namespace engine {

TextureHandle TextureCache::Acquire(const std::string& path) {
  if (auto it = byPath_.find(path); it != byPath_.end()) return it->second;
  // Handles index entries_, which never shrinks, so they stay valid across ForgetDevice.
  const auto handle = static_cast<TextureHandle>(entries_.size());
  entries_.push_back({path, 0, false});
  byPath_.emplace(path, handle);
  return handle;
}

TextureId TextureCache::Resolve(TextureHandle handle, RenderDevice& device) {
  if (handle >= entries_.size()) return 0;
  Entry& entry = entries_[handle];
  if (entry.id == 0 && !entry.failed) {
    int width = 0;
    int height = 0;
    entry.id = device.LoadTexture(entry.path, width, height);
    // Remembering the failure stops a retry on every draw.
    entry.failed = entry.id == 0;
  }
  return entry.id;
}

void TextureCache::ForgetDevice() {
  for (Entry& entry : entries_) {
    entry.id = 0;
    entry.failed = false;
  }
}

}  // namespace engine
