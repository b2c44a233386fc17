/*
 * Turns a parsed map layout into live objects: either the frame with its Map component, or one
 * numbered section. Build picks the starting node and BuildNode walks down from it, laying tile
 * grids first, then placed copies, then child layers. The draw order and the list of pipes are
 * passed by reference through the whole walk, so they run on across layers; Build hands the pipes
 * to the Map at the end. A placed copy that cannot be built stops the walk, and false travels up
 * through Build.
 */
#include "game/core/map/MapPrefab.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/AtlasLibrary.h"
#include "engine/render/TilemapRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/core/map/EndMap.h"
#include "game/core/map/Map.h"
#include "game/core/map/MapPiece.h"
#include "game/core/map/StartPoint.h"

namespace {

std::string NameOf(const MapLayout& layout, int section) {
  return section < 0 ? layout.frame.name : "Check Point " + std::to_string(section);
}

// Renderers of the ground draw in layer order, under the map's sprites.
constexpr int kFirstTileOrder = -100;

}  // namespace

// The base is initialised before the members, so NameOf still reads a valid layout before it is
// moved into layout_.
MapPrefab::MapPrefab(std::shared_ptr<const MapLayout> layout, int section)
    : Prefab(NameOf(*layout, section), true), layout_(std::move(layout)), section_(section) {}

bool MapPrefab::Build(engine::GameObject& root) const {
  std::vector<engine::GameObject*> pipes;
  int drawOrder = kFirstTileOrder;
  if (section_ >= 0) {
    const LayoutNode* node = layout_->Section(section_);
    return node != nullptr && BuildNode(*node, root, pipes, drawOrder);
  }
  Map& map = root.AddComponent<Map>();
  if (!BuildNode(layout_->frame, root, pipes, drawOrder)) return false;
  // These searches must follow BuildNode, which creates the objects they look through.
  map.startPoint = root.GetComponentInChildren<StartPoint>(true);
  map.endMap = root.GetComponentInChildren<EndMap>(true);
  for (engine::GameObject* pipe : pipes) map.listPipe.emplace_back(pipe);
  map.indexBackground = layout_->indexBackground;
  return true;
}

bool MapPrefab::BuildNode(const LayoutNode& node, engine::GameObject& object, std::vector<engine::GameObject*>& pipes,
                          int& drawOrder) const {
  // The counter is shared by the whole tree: the first three grids get -100, -99 and -98,
  // whichever layers they sit in. The 101st would get 0 and leave the negative range.
  for (const PlacedTiles& tiles : node.tiles) BuildTiles(tiles, object, drawOrder++);
  for (const PlacedObject& placed : node.objects) {
    engine::GameObject* copy = Place(placed, object);
    if (copy == nullptr) return false;
    if (placed.className == "Pipe") pipes.push_back(copy);
  }
  for (const LayoutNode& child : node.children) {
    engine::GameObject& layer = engine::GameObject::Create(child.name, &object);
    if (!child.active) layer.SetActive(false);
    if (!BuildNode(child, layer, pipes, drawOrder)) return false;
  }
  return true;
}

void MapPrefab::BuildTiles(const PlacedTiles& tiles, engine::GameObject& object, int drawOrder) const {
  object.transform().SetLocalPosition(tiles.origin);
  auto& grid = object.AddComponent<engine::TilemapRenderer>();
  grid.SetSortingOrder(drawOrder);
  grid.color.a = tiles.opacity;
  engine::AtlasLibrary& atlases = engine::AtlasLibrary::Current();
  grid.tileset.reserve(layout_->tileSprites.size());
  // One entry is pushed per name, so a cell's number is an index into tileSprites. A name is split
  // at its first slash; without one, npos + 1 wraps to 0 and the whole name is passed for both
  // parts.
  for (const std::string& name : layout_->tileSprites) {
    const std::size_t slash = name.find('/');
    grid.tileset.push_back(atlases.FindSprite(name.substr(0, slash), name.substr(slash + 1)));
  }
  grid.SetSize(tiles.columns, tiles.rows);
  for (int row = 0; row < tiles.rows; ++row) {
    for (int column = 0; column < tiles.columns; ++column) {
      // Cells are stored row by row: with 10 columns, row 2, column 3 is index 23. A negative cell
      // leaves its place unset.
      const std::int16_t cell = tiles.cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(tiles.columns) +
                                            static_cast<std::size_t>(column)];
      if (cell >= 0) grid.SetTile(column, row, cell);
    }
  }
  if (tiles.boxes.empty()) return;
  object.SetLayer(tiles.layer);
  // With 10 rows, a rectangle at column 2, row 3, 4 wide and 2 high is centred at x = 2 + 2 = 4
  // and y = 7 - 1 = 6.
  for (const engine::tiled::CellRect& rect : tiles.boxes) {
    auto& box = object.AddComponent<engine::BoxCollider2D>();
    box.SetSize({static_cast<float>(rect.width), static_cast<float>(rect.height)});
    // Merged rows count from the top; the grid grows up from its bottom-left corner.
    box.SetOffset({rect.column + rect.width * 0.5f, static_cast<float>(tiles.rows - rect.row) - rect.height * 0.5f});
  }
}

engine::GameObject* MapPrefab::Place(const PlacedObject& placed, engine::GameObject& parent) const {
  engine::GameObject* copy = placed.prefab->Instantiate(&parent, placed.overrides);
  if (copy == nullptr) {
    engine::Log::Error(placed.where + ": its template could not be built");
    return nullptr;
  }
  copy->transform().SetLocalPosition(placed.position);
  copy->transform().SetLocalRotation(engine::Quat::Euler(0, 0, placed.rotation));
  if (!placed.active) copy->SetActive(false);
  // Unless both sides are positive, the pieces keep the size they already have.
  if (placed.size.x > 0 && placed.size.y > 0) {
    // The map is still switched off: the pieces wake with the drawn size.
    for (const auto& component : copy->components()) {
      // PlacedArea is not a Component, so the cast checks whether the concrete piece also
      // implements it. Only components on the copy itself are asked, not those of its children.
      if (auto* area = dynamic_cast<PlacedArea*>(component.get())) area->SetPlacedSize(placed.size);
    }
  }
  return copy;
}
