/*
 * Loads a file's whole content into an immutable shared text asset, giving nullptr when no file
 * matches the path or reading it fails.
 */
#include "engine/assets/TextAsset.h"

#include "engine/assets/AssetLoadContext.h"

namespace engine {

std::shared_ptr<const TextAsset> TextAsset::Load(AssetLoadContext& context) {
  std::filesystem::path file = context.FindFile(context.path(), {".txt", ".csv", ".json"});
  if (file.empty()) return nullptr;
  std::string text;
  if (!context.ReadFile(file, text)) return nullptr;
  return std::make_shared<const TextAsset>(std::string(context.path()), std::move(file), std::move(text));
}

}  // namespace engine
