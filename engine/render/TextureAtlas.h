#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"

namespace engine {

/// One packed texture and the sprites cut from it, read from the JSON description the atlas packer
/// writes next to the image: {"texture", "width", "height", "pixelsPerUnit", "sprites": [{"name",
/// "x", "y", "w", "h", "pivot": [x, y], "border": [l, b, r, t]}]}. Sprites keep their addresses for
/// the atlas's life.
class TextureAtlas {
 public:
  /// Returns nullptr after logging the file and the problem when the description is missing or bad.
  static std::unique_ptr<TextureAtlas> Load(const std::filesystem::path& description, TextureCache& textures);

  const std::string& name() const { return name_; }
  /// nullptr when the atlas has no sprite of that name.
  const Sprite* Find(std::string_view spriteName) const;
  const std::vector<Sprite>& sprites() const { return sprites_; }
  TextureHandle texture() const { return texture_; }

 private:
  std::string name_;
  TextureHandle texture_ = kNoTexture;
  std::vector<Sprite> sprites_;
  std::unordered_map<std::string, std::size_t> byName_;
};

}  // namespace engine
