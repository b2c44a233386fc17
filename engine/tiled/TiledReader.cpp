/*
 * Turns the JSON text of one map into a Map, descending from the document through tilesets and
 * layers to cells and objects. Tilesets come first, since later steps check gids against them and
 * renumber template tiles into them. map_, layerPath_ and object_ follow the element being read,
 * so Fail can say where a fault lies. A false return passes straight up to the caller of Read,
 * whose Map may then be partly filled. Read resets this state and the template cache, so one
 * reader can serve several maps in turn, but not two at once.
 */
#include "engine/tiled/TiledReader.h"

#include <algorithm>
#include <climits>

#include <nlohmann/json.hpp>

#include "engine/tiled/TiledFields.h"
#include "engine/tiled/TiledPath.h"

namespace engine::tiled {
namespace {

using Json = nlohmann::json;

void LineAndColumn(std::string_view text, std::size_t byte, std::size_t& line, std::size_t& column) {
  line = 1;
  column = 1;
  for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
}

}  // namespace

// Builds the message from the reader's position at the moment of the call, so layerPath_ and
// object_ must still refer to live data. It returns false so that callers can write it as their
// return value.
bool TiledReader::Fail(std::string detail) {
  std::string where = "Map '" + (map_ != nullptr ? map_->file : std::string()) + "'";
  if (!layerPath_.empty()) {
    where += ", layer '";
    for (std::size_t i = 0; i < layerPath_.size(); ++i) where += (i > 0 ? "/" : "") + std::string(layerPath_[i]);
    where += "'";
  }
  if (object_ != nullptr) {
    where += ", object " + std::to_string(object_->id);
    // An object without a name is shown by its class; with neither, the id has to do.
    if (!object_->name.empty() || !object_->className.empty()) {
      where += " ('" + (object_->name.empty() ? object_->className : object_->name) + "')";
    }
  }
  error_ = where + ": " + detail;
  return false;
}

bool TiledReader::ParseFile(std::string_view text, const std::string& file, Json& out) {
  // Checked before parsing, because the JSON tree would take memory on top of the text.
  if (text.size() > limits_.maxFileBytes) {
    return Fail("the file '" + file + "' is larger than " + std::to_string(limits_.maxFileBytes) + " bytes");
  }
  try {
    out = Json::parse(text);
  } catch (const Json::parse_error& error) {
    std::size_t line = 0, column = 0;
    // The parser counts bytes from 1 and uses 0 for no position, while LineAndColumn wants an
    // offset from 0.
    LineAndColumn(text, error.byte > 0 ? error.byte - 1 : 0, line, column);
    const std::string which = map_ != nullptr && file == map_->file ? "the file" : "the file '" + file + "'";
    return Fail(which + " is not valid JSON (line " + std::to_string(line) + ", column " + std::to_string(column) + ")");
  } catch (const Json::exception&) {
    // The only other fault the parser reports: a number beyond what a double holds.
    const std::string which = map_ != nullptr && file == map_->file ? "the file" : "the file '" + file + "'";
    return Fail(which + " holds a number too large to read");
  }
  // Valid JSON may also be an array or a bare number, but the callers go on to look up members.
  if (!out.is_object()) return Fail("the file '" + file + "' does not hold a JSON object");
  return true;
}

bool TiledReader::Read(std::string_view text, std::string file, Map& out) {
  out = Map{};
  out.file = std::move(file);
  // Set before the first ParseFile, which compares file names with map_->file and may call Fail.
  map_ = &out;
  error_.clear();
  layerPath_.clear();
  object_ = nullptr;
  // Cached templates hold gids renumbered for one map's tilesets, so they must not survive into
  // the next map.
  templates_.clear();
  layerCount_ = 0;
  objectCount_ = 0;
  Json document;
  if (!ParseFile(text, out.file, document)) return false;

  // These starting values stand for absent members: a file without "type" or "orientation" is read
  // as an orthogonal map.
  std::string detail, type = "map", orientation = "orthogonal";
  const TiledFields fields(document, detail);
  if (!fields.String("type", type) || !fields.TextOrNumber("version") || !fields.String("orientation", orientation) ||
      !fields.Int("width", out.width, 0, limits_.maxMapTiles) || !fields.Int("height", out.height, 0, limits_.maxMapTiles) ||
      !fields.Int("tilewidth", out.tileWidth, 0, limits_.maxTileSize) ||
      !fields.Int("tileheight", out.tileHeight, 0, limits_.maxTileSize) || !fields.Bool("infinite", out.infinite)) {
    return Fail(detail);
  }
  if (type != "map") return Fail("this is a Tiled '" + type + "' file, not a map");
  if (orientation != "orthogonal") return Fail("only orthogonal maps are supported, not " + orientation);
  // The ranges above admit 0, so a missing size and a written 0 both end here with the same
  // message.
  if (out.tileWidth <= 0 || out.tileHeight <= 0) return Fail("'tilewidth' and 'tileheight' must be set and above 0");
  if (!ReadProperties(document, out.file, limits_, out.properties, detail)) return Fail(detail);
  if (!ReadTilesets(document)) return false;

  const Json* layers = nullptr;
  if (!fields.Array("layers", layers)) return Fail(detail);
  // Top-level layers have depth 1 and no inherited offset.
  if (layers != nullptr && !ReadLayers(*layers, 1, 0, 0, out.layers)) return false;
  return true;
}

bool TiledReader::ReadTilesets(const Json& document) {
  std::string detail;
  const Json* list = nullptr;
  if (!TiledFields(document, detail).Array("tilesets", list)) return Fail(detail);
  if (list == nullptr) return true;
  if (static_cast<int>(list->size()) > limits_.maxTilesets) {
    return Fail("more than " + std::to_string(limits_.maxTilesets) + " tilesets");
  }
  for (const Json& entry : *list) {
    if (!entry.is_object()) return Fail("a tileset entry is " + DescribeKind(entry) + ", not an object");
    Tileset tileset;
    int firstGid = 0;
    std::string source;
    const TiledFields fields(entry, detail);
    // The upper bound keeps a first gid clear of the four top bits in kFlipBits, which are
    // stripped from the gids that refer to it.
    if (!fields.Int("firstgid", firstGid, 1, 0x0FFFFFFF) || !fields.String("source", source)) return Fail(detail);
    // The accepted range starts at 1, so 0 can only mean that the member was absent.
    if (firstGid == 0) return Fail("a tileset has no 'firstgid'");
    if (source.empty()) {
      if (!ReadTileset(entry, map_->file, tileset)) return false;
    } else {
      std::string file, text;
      if (!ResolvePath(map_->file, source, file)) return Fail("the tileset '" + source + "' is outside the asset folder");
      if (!read_(file, text, detail)) return Fail("cannot read the tileset '" + file + "': " + detail);
      Json node;
      // From here on paths resolve against the tileset's own file, not the map, because the
      // tileset's author wrote them relative to it.
      if (!ParseFile(text, file, node) || !ReadTileset(node, file, tileset)) return false;
      // The resolved path is kept, not the text from the map: FindTemplate compares it with the
      // resolved path of a template's tileset.
      tileset.source = file;
    }
    tileset.firstGid = static_cast<std::uint32_t>(firstGid);
    if (!map_->tilesets.empty()) {
      const Tileset& previous = map_->tilesets.back();
      // Keeps the list in rising order without overlaps, which TilesetOf depends on. After a
      // tileset with first gid 1 and 100 tiles, the next may start at 101 but not at 100.
      if (tileset.firstGid < previous.firstGid + static_cast<std::uint32_t>(previous.tileCount)) {
        return Fail("the tileset '" + tileset.name + "' starts at gid " + std::to_string(firstGid) +
                    ", inside the tileset before it");
      }
    }
    map_->tilesets.push_back(std::move(tileset));
  }
  return true;
}

// `file` is the file that holds the node: the map itself for an embedded tileset, else the tileset
// file. Image paths resolve against its folder.
bool TiledReader::ReadTileset(const Json& node, const std::string& file, Tileset& out) {
  std::string detail, image;
  const TiledFields fields(node, detail);
  if (!fields.String("name", out.name) || !fields.Int("tilecount", out.tileCount, 0, limits_.maxTilesPerTileset) ||
      !fields.Int("columns", out.columns, 0, limits_.maxTilesPerTileset) ||
      !fields.Int("tilewidth", out.tileWidth, 0, limits_.maxTileSize) ||
      !fields.Int("tileheight", out.tileHeight, 0, limits_.maxTileSize) || !fields.String("image", image) ||
      !ReadProperties(node, file, limits_, out.properties, detail)) {
    return Fail("tileset '" + file + "': " + detail);
  }
  if (!image.empty() && !ResolvePath(file, image, out.image)) {
    return Fail("tileset '" + file + "': the image '" + image + "' is outside the asset folder");
  }
  const Json* tiles = nullptr;
  if (!fields.Array("tiles", tiles)) return Fail("tileset '" + file + "': " + detail);
  if (tiles == nullptr) return true;
  if (static_cast<int>(tiles->size()) > limits_.maxTilesPerTileset) {
    return Fail("tileset '" + file + "' lists more than " + std::to_string(limits_.maxTilesPerTileset) + " tiles");
  }
  for (const Json& entry : *tiles) {
    Tile tile;
    std::string tileImage;
    const TiledFields tileFields(entry, detail);
    // The id stops one short of the limit because the count is raised to id + 1 below. A
    // "tilecount" of 3 with a tile 7 becomes 8, so that Holds accepts the gid of that tile.
    if (!entry.is_object() || !tileFields.Int("id", tile.id, 0, limits_.maxTilesPerTileset - 1) ||
        !tileFields.ClassName(tile.className) || !tileFields.String("image", tileImage) ||
        !ReadProperties(entry, file, limits_, tile.properties, detail)) {
      return Fail("tileset '" + file + "', a tile: " + (entry.is_object() ? detail : "not an object"));
    }
    if (!tileImage.empty() && !ResolvePath(file, tileImage, tile.image)) {
      return Fail("tileset '" + file + "': the image '" + tileImage + "' is outside the asset folder");
    }
    // Image collections keep ids of removed tiles free, so ids may run past the count.
    out.tileCount = std::max(out.tileCount, tile.id + 1);
    out.tiles.push_back(std::move(tile));
  }
  return true;
}

// Called by Read for the top level and by ReadLayer for the children of a group; the two recurse
// into each other.
bool TiledReader::ReadLayers(const Json& list, int depth, double offsetX, double offsetY, std::vector<Layer>& out) {
  for (const Json& node : list) {
    if (!ReadLayer(node, depth, offsetX, offsetY, out)) return false;
  }
  return true;
}

bool TiledReader::ReadLayer(const Json& node, int depth, double offsetX, double offsetY, std::vector<Layer>& out) {
  if (!node.is_object()) return Fail("a layer is " + DescribeKind(node) + ", not an object");
  // The count runs over the whole map, so children of groups and layers of an unknown kind use it
  // up too.
  if (++layerCount_ > limits_.maxLayers) return Fail("more than " + std::to_string(limits_.maxLayers) + " layers");
  Layer layer;
  std::string detail, type;
  const TiledFields fields(node, detail);
  if (!fields.String("type", type) || !fields.String("name", layer.name)) return Fail(detail);
  // layerPath_ holds a view of this string, so layer.name must neither change nor move while the
  // entry is there.
  layerPath_.push_back(layer.name);
  double ownX = 0, ownY = 0, opacity = 1;
  if (!fields.Int("id", layer.id, 0, INT_MAX) || !fields.String("class", layer.className) ||
      !fields.Number("offsetx", ownX) || !fields.Number("offsety", ownY) || !fields.Bool("visible", layer.visible) ||
      !fields.Number("opacity", opacity) || !ReadProperties(node, map_->file, limits_, layer.properties, detail)) {
    return Fail(detail);
  }
  // Offsets are stored as sums: a group at 32 with a child at 8 gives the child 40. Objects and
  // nested layers start from this sum.
  layer.offsetX = offsetX + ownX;
  layer.offsetY = offsetY + ownY;
  // An opacity out of range is pulled to the nearest bound instead of failing the map.
  layer.opacity = static_cast<float>(std::clamp(opacity, 0.0, 1.0));

  if (type == "tilelayer") {
    layer.kind = LayerKind::Tiles;
    if (!ReadTileLayer(node, layer)) return false;
  } else if (type == "objectgroup") {
    layer.kind = LayerKind::Objects;
    const Json* objects = nullptr;
    if (!fields.Array("objects", objects)) return Fail(detail);
    for (std::size_t i = 0; objects != nullptr && i < objects->size(); ++i) {
      // Counts objects across all layers of the map, before the object is read.
      if (++objectCount_ > limits_.maxObjects) return Fail("more than " + std::to_string(limits_.maxObjects) + " objects");
      Object object;
      if (!ReadObject((*objects)[i], layer.offsetX, layer.offsetY, object)) return false;
      layer.objects.push_back(std::move(object));
    }
  } else if (type == "group") {
    layer.kind = LayerKind::Group;
    // Tested before the children are read, so the depth of the recursion, and with it the stack
    // used, stays bounded.
    if (depth >= limits_.maxLayerDepth) {
      return Fail("groups nest deeper than " + std::to_string(limits_.maxLayerDepth) + " levels");
    }
    const Json* children = nullptr;
    if (!fields.Array("layers", children)) return Fail(detail);
    if (children != nullptr && !ReadLayers(*children, depth + 1, layer.offsetX, layer.offsetY, layer.layers)) return false;
  } else if (type == "imagelayer") {
    layer.kind = LayerKind::Image;
    std::string image;
    if (!fields.String("image", image)) return Fail(detail);
    if (!image.empty() && !ResolvePath(map_->file, image, layer.image)) {
      return Fail("the image '" + image + "' is outside the asset folder");
    }
  } else {
    // A layer kind of a later editor version: skipped, like any member this reader does not know.
    layerPath_.pop_back();
    return true;
  }
  // Popped before the move below, which would leave the view pointing at a moved-from name.
  layerPath_.pop_back();
  out.push_back(std::move(layer));
  return true;
}

bool TiledReader::ReadTileLayer(const Json& node, Layer& layer) {
  std::string detail;
  const TiledFields fields(node, detail);
  const Json* chunks = nullptr;
  if (!fields.Array("chunks", chunks)) return Fail(detail);
  // The presence of "chunks" decides, not the map's "infinite" flag. Size and origin then come
  // from the chunks and not from the layer's own members.
  if (chunks != nullptr) return ReadChunks(node, *chunks, layer) && CheckGids(layer);
  if (!fields.Int("width", layer.width, 0, limits_.maxMapTiles) ||
      !fields.Int("height", layer.height, 0, limits_.maxMapTiles) ||
      !fields.Int("x", layer.originX, -limits_.maxMapTiles, limits_.maxMapTiles) ||
      !fields.Int("y", layer.originY, -limits_.maxMapTiles, limits_.maxMapTiles)) {
    return Fail(detail);
  }
  // Widened before multiplying: 100000 x 100000 tiles would overflow a 32-bit int before the limit
  // could be tested.
  const std::size_t cells = static_cast<std::size_t>(layer.width) * static_cast<std::size_t>(layer.height);
  if (cells > limits_.maxLayerCells) return Fail("the layer has more than " + std::to_string(limits_.maxLayerCells) + " cells");
  const auto data = node.find("data");
  if (data == node.end()) {
    // A layer without cells needs no data and keeps an empty tile list.
    if (cells == 0) return true;
    return Fail("the tile layer has no 'data'");
  }
  if (!ReadTileData(node, *data, cells, layer.tiles, detail)) return Fail(detail);
  return CheckGids(layer);
}

// Works in two passes: the first checks the chunks and finds the rectangle around them, the second
// copies their gids into one grid. Chunks of 16 x 16 at (-16, 0) and (16, 0) give a 48 x 16 layer
// with origin (-16, 0), whose middle 16 columns stay 0.
bool TiledReader::ReadChunks(const Json& node, const Json& chunks, Layer& layer) {
  struct Chunk {
    int x = 0, y = 0, width = 0, height = 0;
    const Json* data = nullptr;
  };
  std::vector<Chunk> parsed;
  // Opposite extremes, so the first chunk that has cells sets all four edges.
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  std::string detail;
  for (const Json& entry : chunks) {
    Chunk chunk;
    const TiledFields fields(entry, detail);
    const int bound = limits_.maxMapTiles;
    if (!entry.is_object() || !fields.Int("x", chunk.x, -bound, bound) || !fields.Int("y", chunk.y, -bound, bound) ||
        !fields.Int("width", chunk.width, 0, bound) || !fields.Int("height", chunk.height, 0, bound)) {
      return Fail("a chunk: " + (entry.is_object() ? detail : "not an object"));
    }
    const auto data = entry.find("data");
    if (data == entry.end()) return Fail("a chunk has no 'data'");
    // Points into the parsed document, which outlives this call, so the data is not copied.
    chunk.data = &*data;
    // An empty chunk must not stretch the rectangle.
    if (chunk.width == 0 || chunk.height == 0) continue;
    left = std::min(left, chunk.x);
    top = std::min(top, chunk.y);
    right = std::max(right, chunk.x + chunk.width);
    bottom = std::max(bottom, chunk.y + chunk.height);
    parsed.push_back(chunk);
  }
  if (parsed.empty()) return true;
  // With the default bound the span can reach 300000 each way, from -100000 to 200000, and the
  // product of two such spans does not fit 32 bits.
  const long long width = static_cast<long long>(right) - left, height = static_cast<long long>(bottom) - top;
  if (width * height > static_cast<long long>(limits_.maxLayerCells)) {
    return Fail("the chunks span more than " + std::to_string(limits_.maxLayerCells) + " cells");
  }
  layer.width = static_cast<int>(width);
  layer.height = static_cast<int>(height);
  layer.originX = left;
  layer.originY = top;
  layer.tiles.assign(static_cast<std::size_t>(width * height), 0);
  std::vector<std::uint32_t> gids;
  for (const Chunk& chunk : parsed) {
    const std::size_t cells = static_cast<std::size_t>(chunk.width) * static_cast<std::size_t>(chunk.height);
    // Takes the layer's node, since Tiled writes the encoding and compression on the layer and not
    // on each chunk.
    if (!ReadTileData(node, *chunk.data, cells, gids, detail)) return Fail("a chunk: " + detail);
    // Each row is shifted by the chunk's distance from the corner: with left at -16, a chunk at x
    // 16 starts in column 32. Where chunks overlap, the later one wins, its zeros included.
    for (int row = 0; row < chunk.height; ++row) {
      const auto target = static_cast<std::size_t>(chunk.y - top + row) * static_cast<std::size_t>(width) +
                          static_cast<std::size_t>(chunk.x - left);
      std::copy_n(gids.begin() + row * chunk.width, chunk.width, layer.tiles.begin() + static_cast<std::ptrdiff_t>(target));
    }
  }
  return true;
}

// Runs once the grid is complete, as TileAt does no range check and needs all width x height cells
// present.
bool TiledReader::CheckGids(const Layer& layer) {
  for (int row = 0; row < layer.height; ++row) {
    for (int column = 0; column < layer.width; ++column) {
      const std::uint32_t gid = layer.TileAt(column, row);
      if (gid != 0 && map_->TilesetOf(gid) == nullptr) {
        // Adding the origin gives map coordinates, which differ from grid positions when the layer
        // comes from chunks.
        return Fail("the tile at column " + std::to_string(column + layer.originX) + ", row " +
                    std::to_string(row + layer.originY) + " has gid " + std::to_string(gid) + ", which no tileset holds");
      }
    }
  }
  return true;
}

// Layers three steps in a fixed order: the template's values, the object's own members over them,
// then the layer offset.
bool TiledReader::ReadObject(const Json& node, double offsetX, double offsetY, Object& out) {
  if (!node.is_object()) return Fail("an object is " + DescribeKind(node) + ", not an object");
  std::string detail, templateName;
  if (!TiledFields(node, detail).String("template", templateName)) return Fail(detail);
  if (!templateName.empty()) {
    // Name the object in messages about its template.
    Object header;
    const TiledFields fields(node, detail);
    if (!fields.Int("id", header.id, 0, INT_MAX) || !fields.String("name", header.name)) return Fail(detail);
    // `out` is still blank here, so this short-lived header lends its id and name to messages
    // while the template is loaded.
    object_ = &header;
    std::string path;
    if (!ResolvePath(map_->file, templateName, path)) {
      return Fail("the object template '" + templateName + "' is outside the asset folder");
    }
    const Object* base = nullptr;
    if (!FindTemplate(path, base)) return false;
    // A copy, because the cached template serves other objects too and must stay unchanged.
    out = *base;
    // `header` dies with this block, so object_ must let go of it first.
    object_ = nullptr;
  }
  object_ = &out;
  if (!ReadObjectFields(node, map_->file, out)) return false;
  // Tested after the merge, so it covers a gid from the template as well as one of the object's
  // own.
  if (out.gid != 0 && map_->TilesetOf(out.gid) == nullptr) {
    return Fail("the tile object has gid " + std::to_string(out.gid) + ", which no tileset holds");
  }
  // Added once, after the merge: coordinates taken from a template and those written on the object
  // both lack the offset until now.
  out.x += offsetX;
  out.y += offsetY;
  object_ = nullptr;
  return true;
}

// Reads a template's object and a placed one alike. `out` may already hold template values, and
// members absent from the node leave them as they are.
bool TiledReader::ReadObjectFields(const Json& node, const std::string& file, Object& out) {
  std::string detail;
  const TiledFields fields(node, detail);
  // Seeded from the current shape, so a point or ellipse taken from a template stays one when the
  // node does not mention it.
  bool point = out.shape == ObjectShape::Point, ellipse = out.shape == ObjectShape::Ellipse;
  if (!fields.Int("id", out.id, 0, INT_MAX) || !fields.String("name", out.name) || !fields.ClassName(out.className) ||
      !fields.Number("x", out.x) || !fields.Number("y", out.y) || !fields.Number("width", out.width) ||
      !fields.Number("height", out.height) || !fields.Number("rotation", out.rotation) ||
      !fields.Bool("visible", out.visible) || !fields.Bool("point", point) || !fields.Bool("ellipse", ellipse) ||
      !fields.Gid("gid", out.gid) || !ReadProperties(node, file, limits_, out.properties, detail)) {
    return Fail(detail);
  }
  // Later tests win: text over tile, tile over ellipse, ellipse over point, and the point lists
  // below over them all. The gid is tested on `out`, so an inherited tile stays a tile.
  if (point) out.shape = ObjectShape::Point;
  if (ellipse) out.shape = ObjectShape::Ellipse;
  if (out.gid != 0) out.shape = ObjectShape::Tile;
  if (fields.Has("text")) out.shape = ObjectShape::Text;
  for (const char* key : {"polygon", "polyline"}) {
    const Json* points = nullptr;
    if (!fields.Array(key, points)) return Fail(detail);
    if (points == nullptr) continue;
    if (static_cast<int>(points->size()) > limits_.maxPoints) {
      return Fail("more than " + std::to_string(limits_.maxPoints) + " points");
    }
    // The fifth letter tells the keys apart: 'g' in "polygon", 'l' in "polyline".
    out.shape = key[4] == 'g' ? ObjectShape::Polygon : ObjectShape::Polyline;
    // An object's own points replace those of its template instead of adding to them.
    out.points.clear();
    for (const Json& entry : *points) {
      double x = 0, y = 0;
      const TiledFields pointFields(entry, detail);
      if (!entry.is_object() || !pointFields.Number("x", x) || !pointFields.Number("y", y)) {
        return Fail("a point of the " + std::string(key) + ": " + (entry.is_object() ? detail : "not an object"));
      }
      out.points.emplace_back(x, y);
    }
  }
  return true;
}

// Loads and parses a template once per map, keyed by its resolved path; later objects get the
// cached entry.
bool TiledReader::FindTemplate(const std::string& path, const Object*& out) {
  if (const auto it = templates_.find(path); it != templates_.end()) {
    out = &it->second;
    return true;
  }
  std::string text, detail;
  if (!read_(path, text, detail)) return Fail("cannot read the object template '" + path + "': " + detail);
  Json document;
  if (!ParseFile(text, path, document)) return false;
  const auto object = document.find("object");
  if (object == document.end() || !object->is_object()) return Fail("the object template '" + path + "' has no object");
  // Templates go one level deep, which also rules out two that name each other.
  if (object->contains("template")) return Fail("the object template '" + path + "' names another template");

  Object parsed;
  // The placed object is set aside while the template's own fields are read, then restored so that
  // the faults below name it again.
  const Object* outer = object_;
  object_ = nullptr;
  if (!ReadObjectFields(*object, path, parsed)) return false;
  object_ = outer;
  if (parsed.gid != 0) {
    // The template numbers its tile by its own tileset; renumber it into the map's.
    const auto tileset = document.find("tileset");
    int firstGid = 0;
    std::string source, file;
    // Falls back to the document only to have something to bind to; the test below fails on a
    // missing tileset before reading through it.
    const TiledFields fields(tileset != document.end() ? *tileset : document, detail);
    if (tileset == document.end() || !fields.Int("firstgid", firstGid, 1, 0x0FFFFFFF) || !fields.String("source", source) ||
        !ResolvePath(path, source, file)) {
      return Fail("the object template '" + path + "' has a tile but no usable tileset");
    }
    // Only external tilesets can match: an embedded one has an empty source, and a resolved path
    // is never empty.
    const auto used = std::find_if(map_->tilesets.begin(), map_->tilesets.end(),
                                   [&file](const Tileset& t) { return t.source == file; });
    if (used == map_->tilesets.end() || parsed.gid < static_cast<std::uint32_t>(firstGid)) {
      return Fail("the object template '" + path + "' uses the tileset '" + file + "', which the map does not");
    }
    // Keeps the local id and swaps the base: gid 5 with a template "firstgid" of 1 becomes 105
    // when the map's tileset starts at 101. ReadObject then checks that a tileset holds the
    // result.
    parsed.gid = parsed.gid - static_cast<std::uint32_t>(firstGid) + used->firstGid;
  }
  // std::map never relocates its entries, so the pointer stays valid when further templates are
  // added.
  out = &templates_.emplace(path, std::move(parsed)).first->second;
  return true;
}

}  // namespace engine::tiled
