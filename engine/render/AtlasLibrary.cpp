/*
 * Loads atlases by name on first request and answers later ones from the map. FindSprite goes
 * through Get, so asking for a sprite can trigger the load.
 */
#include "engine/render/AtlasLibrary.h"

#include "engine/log/Log.h"
#include "engine/render/AssetRoots.h"
#include "engine/render/RenderSystem.h"

namespace engine {

const TextureAtlas* AtlasLibrary::Get(std::string_view atlasName) {
  if (auto it = atlases_.find(atlasName); it != atlases_.end()) return it->second.get();
  // Decided at the first load; a later SetFolder affects only names not yet in the map.
  if (folder_.empty()) folder_ = AssetRoots::Generated() / "atlas";
  auto atlas = TextureAtlas::Load(folder_ / (std::string(atlasName) + ".json"), RenderSystem::Current().textures());
  const TextureAtlas* result = atlas.get();
  // Null results are stored too, which prevents repeated attempts.
  atlases_.emplace(std::string(atlasName), std::move(atlas));
  return result;
}

const Sprite* AtlasLibrary::FindSprite(std::string_view atlasName, std::string_view spriteName) {
  const TextureAtlas* atlas = Get(atlasName);
  if (atlas == nullptr) return nullptr;
  const Sprite* sprite = atlas->Find(spriteName);
  if (sprite == nullptr) {
    Log::Error("Atlas '" + std::string(atlasName) + "' has no sprite '" + std::string(spriteName) + "'.");
  }
  return sprite;
}

}  // namespace engine
