#pragma once
#include <cstddef>

namespace engine::tiled {

/// Bounds on what a map file may hold, so a broken or hostile file fails with a clear message
/// instead of exhausting memory or the stack. The defaults are far above any hand-made map.
struct Limits {
  std::size_t maxFileBytes = 16u << 20;     // per file: map, tileset or object template
  int maxLayerDepth = 8;                    // groups inside groups
  int maxLayers = 512;                      // all layers, groups included
  int maxObjects = 20000;                   // all placed objects
  int maxProperties = 256;                  // per map, layer, object, tileset or tile
  int maxPoints = 1024;                     // per polygon or polyline
  int maxMapTiles = 100000;                 // map width or height, in tiles
  std::size_t maxLayerCells = 4u << 20;     // width x height of one tile layer
  int maxTilesets = 64;
  int maxTilesPerTileset = 65536;
  int maxTileSize = 4096;                   // pixels
  int maxValueDepth = 8;                    // nesting of class-typed property values
};

}  // namespace engine::tiled
