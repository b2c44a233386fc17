#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Prefab.h"
#include "engine/math/Vec.h"
#include "engine/tiled/TileRects.h"
#include "engine/tiled/TiledMap.h"

/// An object placed in a map, resolved to its template, in world units relative to the map's root
/// (x right, y up; one tile is one unit).
struct PlacedObject {
  /// "Map 'Map/Map 1.tmj', layer 'Frame', object 3 ('Post')", for messages.
  std::string where;
  int id = 0;
  std::string name;
  std::string className;
  std::shared_ptr<const engine::Prefab> prefab;
  /// The template overrides its custom properties make; an empty object when none.
  nlohmann::json overrides = nlohmann::json::object();
  engine::Vec3 position;
  float rotation = 0;  // degrees about z, counter-clockwise
  /// A drawn rectangle's (or tile's) size; zero for points.
  engine::Vec2 size;
  bool active = true;
};

/// A tile layer: drawn as a grid and, when it collides, covered by merged boxes.
struct PlacedTiles {
  /// Bottom-left corner of cell (0, 0), relative to the map's root.
  engine::Vec3 origin;
  int columns = 0, rows = 0;
  /// Row 0 at the bottom; each an index into MapLayout::tileSprites, -1 for empty.
  std::vector<std::int16_t> cells;
  bool collide = false;
  int layer = 6;
  /// Rows counted from the top, as merged.
  std::vector<engine::tiled::CellRect> boxes;
  float opacity = 1;
};

/// One layer as a scene object: a tile grid, placed objects or further layers.
struct LayoutNode {
  std::string name;
  bool active = true;
  std::vector<PlacedTiles> tiles;  // at most one
  std::vector<PlacedObject> objects;
  std::vector<LayoutNode> children;
};

/// A map as the game builds it from its Tiled file: the fixed frame (every top-level layer but the
/// sections) and the sections ("Check Point K" groups), with every class resolved to its template
/// and every override checked. An asset ("Map/Map 12" of this type), shared by the frame and the
/// section templates of that map.
struct MapLayout {
  engine::tiled::Map source;
  /// "atlas/sprite" of each tile index the grids use.
  std::vector<std::string> tileSprites;
  LayoutNode frame;
  /// Section K's content sits at index K; a section the file lacks stays null.
  std::vector<std::unique_ptr<LayoutNode>> sections;
  int indexBackground = 0;

  const LayoutNode* Section(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < sections.size() ? sections[static_cast<std::size_t>(index)].get()
                                                                           : nullptr;
  }
};
