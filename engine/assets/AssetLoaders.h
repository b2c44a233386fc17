#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/AssetLoadContext.h"

namespace engine {

/// One way to make assets of one type from paths that start with `prefix` ("" = any path).
struct AssetLoader {
  using Function = std::function<std::shared_ptr<const void>(AssetLoadContext&)>;

  std::type_index type;
  std::string name;
  std::string prefix;
  Function load;
  std::uint64_t order = 0;
};

/// The loaders (resolvers) of every asset type, process-wide. Built in: TextAsset (.txt, .csv,
/// .json files), JsonAsset (.json documents) and Prefab (.json data templates). Other rooms add
/// their own at start-up without touching this one, e.g. the maps:
///   AssetLoaders::Register<Prefab>("tiled map", "Map/", [](AssetLoadContext& c) { ... });
/// A load of type T tries the loaders of T whose prefix starts the path, longest prefix first
/// (then the latest registered); a loader that returns nullptr without failing passes the path
/// on to the next one, and when none is left the asset is missing. Registering a name again
/// replaces that loader (so test fixtures may register in SetUp). Safe from any thread; loaders
/// themselves must follow AssetLoadContext's rules.
class AssetLoaders {
 public:
  template <class T>
  static void Register(std::string name, std::string prefix,
                       std::function<std::shared_ptr<const T>(AssetLoadContext&)> load) {
    RegisterUntyped(typeid(T), std::move(name), std::move(prefix),
                    [load = std::move(load)](AssetLoadContext& context) -> std::shared_ptr<const void> {
                      return load(context);
                    });
  }
  static void RegisterUntyped(std::type_index type, std::string name, std::string prefix, AssetLoader::Function load);

  /// The loaders to try for a load of `type` at `path`, in order.
  static std::vector<std::shared_ptr<const AssetLoader>> Candidates(std::type_index type, std::string_view path);
};

}  // namespace engine
