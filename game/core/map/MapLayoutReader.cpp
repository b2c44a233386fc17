/*
 * Converts a Tiled map file into a MapLayout with world units and resolved templates. Load finds
 * the file and hands an empty layout to a Reader, whose Run parses the source, loads the template
 * index and then walks the top-level layers, sending section groups to their numbered slots and
 * the rest to the frame. ReadNode recurses through groups and passes tile grids and objects on to
 * their own steps. The first fault is reported to the load context and unwinds as false through
 * every level, and Load then drops the partly filled layout.
 */
#include "game/core/map/MapLayoutReader.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>
#include <unordered_map>

#include "engine/assets/AssetLoadContext.h"
#include "engine/tiled/TiledPath.h"
#include "engine/tiled/TiledReader.h"
#include "game/core/map/MapLayout.h"
#include "game/core/map/MapTemplates.h"

namespace {

using engine::tiled::Layer;
using engine::tiled::LayerKind;
using engine::tiled::ObjectShape;
using engine::tiled::Property;
using Json = nlohmann::json;

constexpr std::string_view kSectionPrefix = "Check Point ";
constexpr int kMaxSections = 1000;
constexpr double kDegToRad = 0.017453292519943295;

/// The section number of a top-level group named "Check Point K", else -1.
int SectionIndex(const Layer& layer) {
  if (layer.kind != LayerKind::Group || layer.name.rfind(kSectionPrefix, 0) != 0) return -1;
  const std::string_view digits = std::string_view(layer.name).substr(kSectionPrefix.size());
  // Three digits at most keep the result below kMaxSections. A group with an empty or longer
  // number is not a section and becomes part of the frame.
  if (digits.empty() || digits.size() > 3) return -1;
  int index = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return -1;
    // For "12" the index goes 0, 1, then 1 * 10 + 2 = 12. Leading zeros are accepted, so "01" and
    // "1" mean the same section.
    index = index * 10 + (c - '0');
  }
  return index;
}

/// Tiled writes colours as "#AARRGGBB"; templates read "#RRGGBBAA".
std::string TemplateColor(const std::string& tiled) {
  // "#80FF0000" becomes "#FF000080": the alpha pair moves from the front to the end. A colour
  // without alpha, such as "#FF0000", is returned unchanged.
  if (tiled.size() == 9 && tiled[0] == '#') return "#" + tiled.substr(3) + tiled.substr(1, 2);
  return tiled;
}

// Serves a single load. It keeps references to the context and the layout, so both must outlive
// it, and its sprite indexes are meaningful just for that layout.
class Reader {
 public:
  Reader(engine::AssetLoadContext& context, MapLayout& layout) : context_(context), layout_(layout) {}

  bool Run(const std::filesystem::path& file);

 private:
  bool ReadNode(const Layer& layer, const std::string& path, LayoutNode& out);
  bool ReadTiles(const Layer& layer, const std::string& path, PlacedTiles& out);
  bool ReadObject(const engine::tiled::Object& object, const std::string& where, PlacedObject& out);
  bool AddOverride(const Property& property, Json& overrides, std::string& error) const;
  std::int16_t SpriteOf(std::uint32_t gid);
  // Flips y from Tiled's top-down pixels to bottom-up tiles. In a map 20 tiles high with 16-pixel
  // tiles, pixel (32, 16) becomes x = 32 / 16 = 2 and y = (320 - 16) / 16 = 19.
  engine::Vec2 World(double px, double py) const {
    return {static_cast<float>(px / map().tileWidth),
            static_cast<float>((static_cast<double>(map().height) * map().tileHeight - py) / map().tileHeight)};
  }
  const engine::tiled::Map& map() const { return layout_.source; }
  // Returns false so that a caller can report and leave in one statement.
  bool Fail(const std::string& where, const std::string& what) {
    context_.Fail(where + ": " + what);
    return false;
  }

  engine::AssetLoadContext& context_;
  MapLayout& layout_;
  // Set by Run before the first ReadNode; ReadObject uses it without a null test.
  std::shared_ptr<const MapTemplates> templates_;
  // Remembers the result for each gid, including -1 for a tile without a usable picture.
  std::unordered_map<std::uint32_t, std::int16_t> sprites_;
  // Keyed by sprite name, so different gids showing the same picture share one index in
  // tileSprites.
  std::map<std::string, std::int16_t, std::less<>> spriteIndex_;
};

bool Reader::Run(const std::filesystem::path& file) {
  const std::string relative = std::filesystem::relative(file, context_.root()).generic_string();
  const engine::tiled::Limits limits;
  std::error_code sizeError;
  // Refuses a huge file before it is read into memory. On failure file_size returns the largest
  // possible value, which would look too big, so the error is tested as well and left for ReadFile
  // to report.
  if (std::filesystem::file_size(file, sizeError) > limits.maxFileBytes && !sizeError) {
    return Fail("Map '" + relative + "'", "the file is larger than " + std::to_string(limits.maxFileBytes) + " bytes");
  }
  std::string text;
  if (!context_.ReadFile(file, text)) return false;
  // The reader calls this for files the map refers to, with names taken relative to the asset
  // root. They get the same size limit as the map itself.
  engine::tiled::TiledReader reader(
      [this, &limits](const std::string& named, std::string& out, std::string& error) {
        const std::filesystem::path path = context_.root() / named;
        std::error_code failure;
        if (std::filesystem::file_size(path, failure) > limits.maxFileBytes && !failure) {
          error = "larger than " + std::to_string(limits.maxFileBytes) + " bytes";
          return false;
        }
        std::ifstream in(path, std::ios::binary);
        // Also catches a failed size query, which the test above deliberately let through.
        if (failure || !in) {
          error = "missing or unreadable";
          return false;
        }
        out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return true;
      },
      limits);
  if (!reader.Read(text, relative, layout_.source)) {
    context_.Fail(reader.error());
    return false;
  }
  std::string error;
  // Must come before the layers, since each placed object looks up its class here.
  templates_ = context_.Load<MapTemplates>(MapTemplates::kFolder, error);
  if (!templates_) return Fail("Map '" + relative + "'", error.empty() ? "no templates folder" : error);

  if (const Property* background = engine::tiled::FindProperty(map().properties, "indexBackground")) {
    if (!background->value.is_number_integer()) return Fail("Map '" + relative + "'", "'indexBackground' should be an int");
    layout_.indexBackground = background->value.get<int>();
  }
  layout_.frame.name = std::filesystem::path(relative).stem().string();
  for (const Layer& layer : map().layers) {
    const int section = SectionIndex(layer);
    // Any top-level layer that is not a section goes into the frame, in file order.
    if (section < 0) {
      layout_.frame.children.emplace_back();
      if (!ReadNode(layer, layer.name, layout_.frame.children.back())) return false;
      continue;
    }
    if (section >= kMaxSections) return Fail("Map '" + relative + "'", "section numbers stop at " + std::to_string(kMaxSections - 1));
    // Groups may appear in any order. If "Check Point 2" comes first, the list grows to three
    // entries, and 0 and 1 stay null until their groups are read.
    if (layout_.sections.size() <= static_cast<std::size_t>(section)) layout_.sections.resize(static_cast<std::size_t>(section) + 1);
    // A filled slot means the number was used before, be it by the same name or by "Check Point
    // 01" next to "Check Point 1".
    if (layout_.sections[static_cast<std::size_t>(section)]) {
      return Fail("Map '" + relative + "'", "two groups are named '" + layer.name + "'");
    }
    auto node = std::make_unique<LayoutNode>();
    if (!ReadNode(layer, layer.name, *node)) return false;
    layout_.sections[static_cast<std::size_t>(section)] = std::move(node);
  }
  return true;
}

bool Reader::ReadNode(const Layer& layer, const std::string& path, LayoutNode& out) {
  out.name = layer.name;
  out.active = layer.visible;
  const std::string where = "Map '" + map().file + "', layer '" + path + "'";
  switch (layer.kind) {
    case LayerKind::Tiles:
      out.tiles.emplace_back();
      return ReadTiles(layer, where, out.tiles.back());
    case LayerKind::Objects:
      for (const auto& object : layer.objects) {
        std::string place = where + ", object " + std::to_string(object.id);
        if (!object.name.empty()) place += " ('" + object.name + "')";
        out.objects.emplace_back();
        if (!ReadObject(object, place, out.objects.back())) return false;
      }
      return true;
    case LayerKind::Group:
      for (const Layer& child : layer.layers) {
        // The child is added first and filled in place. The recursion grows the child's own lists,
        // not this one, so the reference from back() stays valid during the call.
        out.children.emplace_back();
        if (!ReadNode(child, path + "/" + child.name, out.children.back())) return false;
      }
      return true;
    case LayerKind::Image:
      return true;  // backgrounds come from the map's background, not from image layers
  }
  return true;
}

bool Reader::ReadTiles(const Layer& layer, const std::string& where, PlacedTiles& out) {
  out.columns = layer.width;
  out.rows = layer.height;
  out.opacity = layer.opacity;
  // World y points up, so the bottom-left corner lies at the layer's lowest pixel row, originY +
  // height. A 20-row layer at origin 0 in a 20-row map, without offset, gets y = (320 - 320) / 16
  // = 0.
  const engine::Vec2 corner = World(static_cast<double>(layer.originX) * map().tileWidth + layer.offsetX,
                                    static_cast<double>(layer.originY + layer.height) * map().tileHeight + layer.offsetY);
  out.origin = {corner.x, corner.y, 0};
  if (const Property* collide = engine::tiled::FindProperty(layer.properties, "collide")) {
    if (!collide->value.is_boolean()) return Fail(where, "the property 'collide' should be a bool");
    out.collide = collide->value.get<bool>();
  }
  if (const Property* number = engine::tiled::FindProperty(layer.properties, "layer")) {
    if (!number->value.is_number_integer() || number->value.get<int>() < 0 || number->value.get<int>() > 31) {
      return Fail(where, "the property 'layer' should be an int from 0 to 31");
    }
    out.layer = number->value.get<int>();
  }
  out.cells.assign(layer.tiles.size(), -1);
  for (int row = 0; row < layer.height; ++row) {
    for (int column = 0; column < layer.width; ++column) {
      const std::uint32_t gid = layer.TileAt(column, row);
      if (gid == 0) continue;
      const std::int16_t sprite = SpriteOf(gid);
      // INT16_MIN means the sprite list is full. It differs from -1, which is a valid result and
      // leaves the cell undrawn.
      if (sprite == INT16_MIN) return Fail(where, "more than 32767 different tile pictures");
      // Tiled's row 0 is at the top, the grid's at the bottom. In a layer of 30 by 10, the tile at
      // row 0, column 4 lands at 9 * 30 + 4 = 274.
      out.cells[static_cast<std::size_t>(layer.height - 1 - row) * static_cast<std::size_t>(layer.width) +
                static_cast<std::size_t>(column)] = sprite;
    }
  }
  if (out.collide) {
    // Solid is every cell with a gid, even one whose picture could not be used. The rows are
    // passed unflipped, so the boxes count from the top while the cells count from the bottom.
    out.boxes = engine::tiled::MergeSolidCells(layer.width, layer.height,
                                               [&layer](int column, int row) { return layer.TileAt(column, row) != 0; });
  }
  return true;
}

std::int16_t Reader::SpriteOf(std::uint32_t gid) {
  if (const auto it = sprites_.find(gid); it != sprites_.end()) return it->second;
  std::int16_t index = -1;
  const engine::tiled::Tileset* tileset = map().TilesetOf(gid);
  // A gid is global to the map; subtracting the tileset's first gid gives the tile's own id, so
  // 105 in a tileset starting at 101 is tile 4.
  const engine::tiled::Tile* tile = tileset != nullptr ? tileset->FindTile(static_cast<int>(gid - tileset->firstGid)) : nullptr;
  // Tiles are pictures of the art folder ("art/world/ground.svg"), drawn from its atlas ("world/ground").
  if (tile != nullptr && tile->image.rfind("art/", 0) == 0 && tile->image.size() > 8 &&
      tile->image.compare(tile->image.size() - 4, 4, ".svg") == 0) {
    // "art/" and ".svg" take eight characters, so the length test above guarantees a name of at
    // least one.
    const std::string name = engine::tiled::WithoutExtension(tile->image.substr(4));
    // Proposes the next free index; if the name is known, emplace changes nothing and returns the
    // entry with its old index.
    const auto [it, added] = spriteIndex_.emplace(name, static_cast<std::int16_t>(layout_.tileSprites.size()));
    if (added) {
      // Keeps every index within int16. The map entry added just before has no sprite behind it,
      // but the caller gives up the whole load on this result.
      if (layout_.tileSprites.size() >= 32767) return INT16_MIN;
      layout_.tileSprites.push_back(name);
    }
    index = it->second;
  }
  sprites_.emplace(gid, index);
  return index;
}

bool Reader::ReadObject(const engine::tiled::Object& object, const std::string& where, PlacedObject& out) {
  out.where = where;
  out.id = object.id;
  out.name = object.name;
  out.className = object.className;
  out.active = object.visible;
  if (object.className.empty()) return Fail(where, "the object has no class (its class names its template)");
  const std::string path = templates_->PathOf(object.className);
  std::string error;
  // With no path the error stays empty, which selects the "unknown class" message below; otherwise
  // the loader's own error is shown.
  out.prefab = path.empty() ? nullptr : context_.Load<engine::Prefab>(path, error);
  if (!out.prefab) {
    return Fail(where, error.empty() ? "unknown class '" + object.className + "': no template of that name under '" +
                                           std::string(MapTemplates::kFolder) + "/'"
                                     : error);
  }
  for (const Property& property : object.properties) {
    if (!AddOverride(property, out.overrides, error)) return Fail(where, error);
  }
  // Runs once all properties are collected, so the template sees the complete set.
  if (!out.overrides.empty()) {
    if (std::string problem = out.prefab->CheckOverrides(out.overrides, context_); !problem.empty()) {
      return Fail(where, problem);
    }
  }

  const double radians = object.rotation * kDegToRad;
  double dx = 0, dy = 0;
  switch (object.shape) {
    case ObjectShape::Rectangle:
    case ObjectShape::Ellipse:
    case ObjectShape::Text:
      // Offset from the anchor to the centre in y-down pixels; these shapes are anchored at their
      // top-left corner.
      dx = object.width / 2;
      dy = object.height / 2;
      break;
    case ObjectShape::Tile:  // anchored at its bottom-left corner
      dx = object.width / 2;
      dy = -object.height / 2;
      break;
    // Other shapes, points among them, have no offset and keep the anchor as their position.
    default:
      break;
  }
  // Tiled turns clockwise on screen (y down); about the anchor corner.
  const double cx = object.x + dx * std::cos(radians) - dy * std::sin(radians);
  // A 32 by 16 rectangle at (100, 50) turned by 90 degrees has dx = 16 and dy = 8, so its centre
  // is (100 - 8, 50 + 16) = (92, 66).
  const double cy = object.y + dx * std::sin(radians) + dy * std::cos(radians);
  const engine::Vec2 centre = World(cx, cy);
  out.position = {centre.x, centre.y, 0};
  // Negated because Tiled counts clockwise and the layout counter-clockwise.
  out.rotation = static_cast<float>(-object.rotation);
  out.size = {static_cast<float>(object.width / map().tileWidth), static_cast<float>(object.height / map().tileHeight)};
  return true;
}

bool Reader::AddOverride(const Property& property, Json& overrides, std::string& error) const {
  const std::string& name = property.name;
  const std::size_t colon = name.find(':');
  const std::string objectPath = colon == std::string::npos ? std::string() : name.substr(0, colon);
  const std::string member = colon == std::string::npos ? name : name.substr(colon + 1);
  // Searched after the colon, so a child path may contain dots. The first dot splits:
  // "Lid:Door.a.b" yields object "Lid", component "Door" and field "a.b".
  const std::size_t dot = member.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == member.size()) {
    error = "property '" + name + "' should be named Component.field (or child/path:Component.field)";
    return false;
  }
  Json value;
  if (property.type == "color") {
    const std::string& text = property.value.get_ref<const std::string&>();
    // Adds no entry, so the template keeps its own colour. An empty file below differs: it writes
    // an explicit null.
    if (text.empty()) return true;  // Tiled's "no colour"
    value = TemplateColor(text);
  } else if (property.type == "file") {
    const std::string& file = property.value.get_ref<const std::string&>();
    value = file.empty() ? Json(nullptr) : Json(engine::tiled::WithoutExtension(file));
  } else if (property.type == "object") {
    error = "property '" + name + "' refers to another placed object, which templates cannot hold";
    return false;
  } else {
    value = property.value;
  }
  // Missing levels are created on the way, so several fields of one component gather under the
  // same entry; a repeated name overwrites the earlier value.
  overrides[objectPath][member.substr(0, dot)][member.substr(dot + 1)] = std::move(value);
  return true;
}

}  // namespace

std::shared_ptr<const MapLayout> MapLayoutReader::Load(engine::AssetLoadContext& context) {
  const std::filesystem::path file = context.FindFile(context.path(), {".tmj", ".json"});
  // Returns null without reporting a fault, so a file that does not exist can be told from one
  // that is broken.
  if (file.empty()) return nullptr;
  auto layout = std::make_shared<MapLayout>();
  Reader reader(context, *layout);
  if (!reader.Run(file)) return nullptr;
  return layout;
}
