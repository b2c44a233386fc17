/*
 * Keeps one process-wide, mutex-guarded list of loaders and answers which of them apply to a type
 * and path. The list is created with the built-in loaders on first use, so they always carry the
 * lowest order numbers until a name is registered again.
 */
#include "engine/assets/AssetLoaders.h"

#include <algorithm>
#include <mutex>

#include "engine/assets/DataPrefab.h"
#include "engine/assets/JsonAsset.h"
#include "engine/assets/TextAsset.h"

namespace engine {
namespace {

struct Registry {
  Registry() {
    // The built-in loaders live here rather than in self-registering globals, which a static
    // link would drop.
    Add(std::make_shared<AssetLoader>(AssetLoader{typeid(TextAsset), "text", "", &TextAsset::Load}));
    Add(std::make_shared<AssetLoader>(AssetLoader{typeid(JsonAsset), "json", "", &JsonAsset::Load}));
    Add(std::make_shared<AssetLoader>(AssetLoader{typeid(Prefab), "template", "", &DataPrefab::Load}));
  }

  // Call with the mutex held, except from the constructor. A replacement gets a fresh order
  // number, so it also moves ahead of loaders with an equally long prefix.
  void Add(std::shared_ptr<AssetLoader> loader) {
    loader->order = ++lastOrder;
    std::erase_if(loaders, [&](const auto& entry) { return entry->name == loader->name; });
    loaders.push_back(std::move(loader));
  }

  std::mutex mutex;
  std::vector<std::shared_ptr<const AssetLoader>> loaders;
  std::uint64_t lastOrder = 0;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

void AssetLoaders::RegisterUntyped(std::type_index type, std::string name, std::string prefix,
                                   AssetLoader::Function load) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  registry.Add(std::make_shared<AssetLoader>(AssetLoader{type, std::move(name), std::move(prefix), std::move(load)}));
}

std::vector<std::shared_ptr<const AssetLoader>> AssetLoaders::Candidates(std::type_index type, std::string_view path) {
  // Copies shared pointers so that a loader replaced meanwhile stays alive for this caller. The
  // lock ends before any loader runs, since a loader that loads a dependency comes back here and
  // the mutex is not recursive.
  std::vector<std::shared_ptr<const AssetLoader>> found;
  {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    for (const auto& loader : registry.loaders) {
      if (loader->type == type && path.starts_with(loader->prefix)) found.push_back(loader);
    }
  }
  // For "Map/Map 12", a loader with prefix "Map/" (4 characters) comes before one with "" (0);
  // between equal lengths, order 5 comes before order 4.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    if (a->prefix.size() != b->prefix.size()) return a->prefix.size() > b->prefix.size();
    return a->order > b->order;
  });
  return found;
}

}  // namespace engine
