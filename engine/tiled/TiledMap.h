#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::tiled {

/// A custom property as the Tiled editor writes it. `type` is Tiled's: "string", "int", "float",
/// "bool", "color" ("#AARRGGBB"), "file" (here already resolved to a path inside the asset
/// folder), "object" (an object id) or "class" (`value` is an object of members).
struct Property {
  std::string name;
  std::string type = "string";
  nlohmann::json value;
};

/// The property of that name, nullptr when absent.
const Property* FindProperty(const std::vector<Property>& properties, std::string_view name);

enum class ObjectShape : std::uint8_t { Rectangle, Point, Ellipse, Polygon, Polyline, Tile, Text };

/// A placed object. Coordinates are Tiled's: pixels, y down, relative to the map's top-left corner
/// with every enclosing layer's offset already added. Rotation is in degrees, clockwise, about
/// (x, y); for tile objects (x, y) is the bottom-left corner, for the others the top-left.
struct Object {
  int id = 0;
  std::string name;
  std::string className;  // Tiled's "class" (or the older "type")
  double x = 0, y = 0, width = 0, height = 0, rotation = 0;
  bool visible = true;
  ObjectShape shape = ObjectShape::Rectangle;
  std::uint32_t gid = 0;  // tile objects, flip bits cleared
  std::vector<std::pair<double, double>> points;  // polygons and polylines, relative to (x, y)
  std::vector<Property> properties;
};

enum class LayerKind : std::uint8_t { Tiles, Objects, Group, Image };

/// One layer. Offsets are in pixels and include the enclosing groups' offsets. A tile layer holds
/// `width` x `height` gids (row 0 at the top, flip bits cleared, 0 = empty); its cell (0, 0) is the
/// map cell (originX, originY) (non-zero only for infinite maps).
struct Layer {
  LayerKind kind = LayerKind::Tiles;
  int id = 0;
  std::string name;
  std::string className;
  double offsetX = 0, offsetY = 0;
  bool visible = true;
  float opacity = 1;
  std::vector<Property> properties;

  int width = 0, height = 0;
  int originX = 0, originY = 0;
  std::vector<std::uint32_t> tiles;

  std::vector<Object> objects;
  std::vector<Layer> layers;  // groups
  std::string image;          // image layers, a path inside the asset folder

  std::uint32_t TileAt(int column, int row) const {
    return tiles[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(column)];
  }
};

/// One tile of a tileset with what the map needs of it.
struct Tile {
  int id = 0;
  std::string className;
  std::string image;  // image-collection tilesets, a path inside the asset folder
  std::vector<Property> properties;
};

/// A tileset, embedded or read from its own file. Gids firstGid .. firstGid + tileCount - 1 are its.
struct Tileset {
  std::uint32_t firstGid = 1;
  std::string source;  // the tileset file for external ones, else empty
  std::string name;
  int tileCount = 0;
  int columns = 0;
  int tileWidth = 0, tileHeight = 0;
  std::string image;  // single-image tilesets, a path inside the asset folder
  std::vector<Tile> tiles;
  std::vector<Property> properties;

  bool Holds(std::uint32_t gid) const { return gid >= firstGid && gid - firstGid < static_cast<std::uint32_t>(tileCount); }
  /// The tile record of a local id, nullptr when the tileset lists nothing for it.
  const Tile* FindTile(int localId) const;
};

/// A whole map: what the Tiled editor saved, with external tilesets and object templates merged in.
struct Map {
  std::string file;  // the map file, inside the asset folder (for messages and relative paths)
  int width = 0, height = 0;  // in tiles
  int tileWidth = 0, tileHeight = 0;  // pixels
  bool infinite = false;
  std::vector<Property> properties;
  std::vector<Tileset> tilesets;
  std::vector<Layer> layers;

  /// The tileset holding `gid`, nullptr for 0 and unknown gids.
  const Tileset* TilesetOf(std::uint32_t gid) const;
  /// The top-level group layer of that name, nullptr when none.
  const Layer* FindGroup(std::string_view name) const;
};

/// Gid bits Tiled uses for flipped and rotated tiles; they are cleared on reading.
inline constexpr std::uint32_t kFlipBits = 0xF0000000u;

}  // namespace engine::tiled
