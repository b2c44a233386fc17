/*
 * Resolves an asset path to a .json file and parses it into an immutable shared document, giving
 * nullptr when either step comes up empty.
 */
#include "engine/assets/JsonAsset.h"

#include "engine/assets/AssetLoadContext.h"

namespace engine {

std::shared_ptr<const JsonAsset> JsonAsset::Load(AssetLoadContext& context) {
  std::filesystem::path file = context.FindFile(context.path(), {".json"});
  if (file.empty()) return nullptr;
  nlohmann::json document;
  if (!context.ReadJsonFile(file, document)) return nullptr;
  return std::make_shared<const JsonAsset>(std::string(context.path()), std::move(file), std::move(document));
}

}  // namespace engine
