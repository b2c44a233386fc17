/*
 * Turns asset paths into maps and sections the engine can instantiate. One call registers the
 * component classes and then the loaders: one reads a map file into a MapLayout, and two prefab
 * loaders ask their context for that layout and wrap it in a MapPrefab, for the frame or for one
 * section. A section path holds both the map and the number, so it is taken apart before the
 * layout can be requested.
 */
#include "game/core/map/MapAssets.h"

#include <charconv>
#include <string>
#include <string_view>

#include "engine/assets/AssetLoaders.h"
#include "engine/assets/ComponentRegistry.h"
#include "game/core/map/Casle.h"
#include "game/core/map/CheckPoint1.h"
#include "game/core/map/DeadZone.h"
#include "game/core/map/DoorCastle.h"
#include "game/core/map/EndMap.h"
#include "game/core/map/FlagUp.h"
#include "game/core/map/Map.h"
#include "game/core/map/MapLayoutReader.h"
#include "game/core/map/MapPrefab.h"
#include "game/core/map/MapTemplates.h"
#include "game/core/map/PreloadCheckpoint.h"
#include "game/core/map/StartPoint.h"

namespace {

/// Splits "Checkpoint/Map 12/Check Point 3" into the map's path "Map/Map 12" and 3.
bool ParseSectionPath(std::string_view path, std::string& mapPath, int& section) {
  constexpr std::string_view kRoot = "Checkpoint/";
  constexpr std::string_view kPart = "/Check Point ";
  if (path.rfind(kRoot, 0) != 0) return false;
  const std::size_t part = path.rfind(kPart);
  // At or before the end of the root, the marker would leave an empty map name, so
  // "Checkpoint//Check Point 3" is refused.
  if (part == std::string_view::npos || part <= kRoot.size()) return false;
  const std::string_view digits = path.substr(part + kPart.size());
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), section);
  // The number must fill the rest of the path: "3b" stops early and an empty rest is an error.
  // from_chars accepts a minus sign, hence the separate test for negatives.
  if (error != std::errc() || end != digits.data() + digits.size() || section < 0) return false;
  mapPath = "Map/" + std::string(path.substr(kRoot.size(), part - kRoot.size()));
  return true;
}

}  // namespace

void RegisterMapAssets() {
  engine::ComponentRegistry::Register<Map>();
  engine::ComponentRegistry::Register<StartPoint>();
  engine::ComponentRegistry::Register<CheckPoint1>();
  engine::ComponentRegistry::Register<PreloadCheckpoint>();
  engine::ComponentRegistry::Register<EndMap>();
  engine::ComponentRegistry::Register<FlagUp>();
  engine::ComponentRegistry::Register<DoorCastle>();
  engine::ComponentRegistry::Register<Casle>();
  engine::ComponentRegistry::Register<DeadZone>();

  engine::AssetLoaders::Register<MapTemplates>("map template index", std::string(MapTemplates::kFolder),
                                               &MapTemplates::Load);
  // Shares the "Map/" prefix with the frame loader below; the requested asset type tells them
  // apart.
  engine::AssetLoaders::Register<MapLayout>("tiled map", "Map/", &MapLayoutReader::Load);
  engine::AssetLoaders::Register<engine::Prefab>(
      "tiled map frame", "Map/", [](engine::AssetLoadContext& context) -> std::shared_ptr<const engine::Prefab> {
        std::string error;
        auto layout = context.Load<MapLayout>(context.path(), error);
        if (!layout) {
          // An empty error means the layout gave no reason, so null is returned without a message.
          if (!error.empty()) context.Fail(error);
          return nullptr;
        }
        // The -1 stands for the frame; section numbers start at 0.
        return std::make_shared<MapPrefab>(std::move(layout), -1);
      });
  engine::AssetLoaders::Register<engine::Prefab>(
      "tiled map section", "Checkpoint/",
      [](engine::AssetLoadContext& context) -> std::shared_ptr<const engine::Prefab> {
        std::string mapPath, error;
        int section = 0;
        if (!ParseSectionPath(context.path(), mapPath, section)) return nullptr;
        auto layout = context.Load<MapLayout>(mapPath, error);
        if (!layout) {
          if (!error.empty()) context.Fail(error);
          return nullptr;
        }
        // Null both for a number past the last section and for a gap in the numbering.
        if (layout->Section(section) == nullptr) return nullptr;
        return std::make_shared<MapPrefab>(std::move(layout), section);
      });
}
