/*
 * Lookups over a loaded map: plain linear searches that return a pointer into the searched
 * container, the first match where names repeat.
 */
#include "engine/tiled/TiledMap.h"

namespace engine::tiled {

const Property* FindProperty(const std::vector<Property>& properties, std::string_view name) {
  for (const Property& property : properties) {
    if (property.name == name) return &property;
  }
  return nullptr;
}

const Tile* Tileset::FindTile(int localId) const {
  for (const Tile& tile : tiles) {
    if (tile.id == localId) return &tile;
  }
  return nullptr;
}

const Tileset* Map::TilesetOf(std::uint32_t gid) const {
  if (gid == 0) return nullptr;
  // Relies on tilesets in rising gid order: with first gids 1 and 101, gid 60 passes the second
  // and the first alone decides.
  for (auto it = tilesets.rbegin(); it != tilesets.rend(); ++it) {
    if (gid >= it->firstGid) return it->Holds(gid) ? &*it : nullptr;
  }
  return nullptr;
}

const Layer* Map::FindGroup(std::string_view name) const {
  for (const Layer& layer : layers) {
    if (layer.kind == LayerKind::Group && layer.name == name) return &layer;
  }
  return nullptr;
}

}  // namespace engine::tiled
