/*
 * Indexes the JSON templates under the asset folder by file name, then answers which asset path a
 * class name stands for. Load fills the index once and hands it out as const; a duplicate name,
 * too many templates or a listing error fails the whole load.
 */
#include "game/core/map/MapTemplates.h"

#include <filesystem>
#include <system_error>

#include "engine/assets/AssetLoadContext.h"

namespace {
constexpr std::size_t kMaxTemplates = 20000;
}

std::shared_ptr<const MapTemplates> MapTemplates::Load(engine::AssetLoadContext& context) {
  auto index = std::make_shared<MapTemplates>();
  const std::filesystem::path folder = context.root() / kFolder;
  std::error_code error;
  // A missing folder is not a failure: it yields an empty index.
  if (!std::filesystem::is_directory(folder, error)) return index;
  std::filesystem::recursive_directory_iterator it(folder, error), end;
  for (; !error && it != end; it.increment(error)) {
    if (!it->is_regular_file(error) || it->path().extension() != ".json") continue;
    const std::string relative = std::filesystem::relative(it->path(), context.root(), error).generic_string();
    if (error) break;
    // Drops the five characters of ".json", so "templates/map/CheckPoint1.json" becomes
    // "templates/map/CheckPoint1".
    std::string assetPath = relative.substr(0, relative.size() - 5);
    const std::string name = it->path().stem().string();
    // emplace keeps the earlier entry on a clash, which lets the message name both paths.
    const auto [existing, added] = index->paths_.emplace(name, assetPath);
    if (!added) {
      context.Fail("Templates '" + existing->second + "' and '" + assetPath + "' share the class name '" + name +
                   "'; rename one");
      return nullptr;
    }
    if (index->paths_.size() > kMaxTemplates) {
      context.Fail("More than " + std::to_string(kMaxTemplates) + " templates under '" + std::string(kFolder) + "'");
      return nullptr;
    }
  }
  if (error) {
    context.Fail("Cannot list the templates under '" + folder.string() + "': " + error.message());
    return nullptr;
  }
  return index;
}

std::string MapTemplates::PathOf(std::string_view className) const {
  if (className.empty()) return {};
  if (className.find('/') != std::string_view::npos) {
    const std::string path = std::string(kFolder) + "/" + std::string(className);
    // This path is not looked up in the index, so a non-empty result does not prove that the
    // template exists.
    return engine::AssetLoadContext::IsSafePath(path) ? path : std::string();
  }
  const auto it = paths_.find(className);
  return it != paths_.end() ? it->second : std::string();
}
