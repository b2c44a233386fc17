/*
 * Picks the asset folders afresh on each call, caching neither.
 */
#include "engine/render/AssetRoots.h"

#include <cstdlib>

#include "engine/assets/AssetRoot.h"

namespace engine::AssetRoots {

std::filesystem::path Source() { return AssetRoot::Default(); }

std::filesystem::path Generated() {
  const char* value = std::getenv("QR_GENERATED_ASSETS");
  // An empty variable counts as unset, giving the build-time folder.
  return value != nullptr && *value != '\0' ? std::filesystem::path(value) : std::filesystem::path(QR_GENERATED_ASSET_DIR);
}

}  // namespace engine::AssetRoots
