#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/app/World.h"
#include "engine/render/TextureAtlas.h"

namespace engine {

/// The atlases a world uses, loaded once by name from the generated assets ("world" reads
/// <generated>/atlas/world.json). A missing or broken atlas is logged once and stays missing.
/// One per world (a world service).
class AtlasLibrary final : public WorldService {
 public:
  static AtlasLibrary& Current() { return World::Current().Service<AtlasLibrary>(); }

  /// nullptr when the atlas cannot be loaded.
  const TextureAtlas* Get(std::string_view atlasName);
  /// A sprite by "atlas/sprite" parts; nullptr (logged) when either is missing.
  const Sprite* FindSprite(std::string_view atlasName, std::string_view spriteName);
  /// Where atlases are read from (default: the generated assets' atlas folder).
  void SetFolder(std::filesystem::path folder) { folder_ = std::move(folder); }

 private:
  std::filesystem::path folder_;
  std::map<std::string, std::unique_ptr<TextureAtlas>, std::less<>> atlases_;
};

}  // namespace engine
