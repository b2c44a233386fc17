#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"

namespace engine {

/// Image files by path, uploaded to the device the first time something draws them and uploaded
/// again after the device changes. A file that fails to load is logged once and draws nothing.
class TextureCache {
 public:
  /// The same handle for the same path.
  TextureHandle Acquire(const std::string& path);
  /// The device texture for a handle, loading it now if needed; 0 when it cannot be loaded.
  TextureId Resolve(TextureHandle handle, RenderDevice& device);
  /// Forgets every device texture (the device that held them is gone).
  void ForgetDevice();
  const std::string& path(TextureHandle handle) const { return entries_[handle].path; }

 private:
  struct Entry {
    std::string path;
    TextureId id = 0;
    bool failed = false;
  };
  std::vector<Entry> entries_;
  std::unordered_map<std::string, TextureHandle> byPath_;
};

}  // namespace engine
