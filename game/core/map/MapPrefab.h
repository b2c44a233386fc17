#pragma once
#include <memory>
#include <vector>

#include "engine/assets/Prefab.h"
#include "game/core/map/MapLayout.h"

namespace engine {
class GameObject;
}

/// The templates a map file yields: its frame ("Map/Map N": the root with the Map component and
/// every top-level layer but the sections) or one of its sections ("Checkpoint/Map N/Check Point
/// K"). Building makes one object per layer, in layer order: tile layers become a drawn grid (and
/// merged ground boxes when they collide), placed objects copies of their templates with their
/// overrides, at their place in the map. A copy that fails leaves nothing behind.
class MapPrefab final : public engine::Prefab {
 public:
  /// `section` -1 for the frame.
  MapPrefab(std::shared_ptr<const MapLayout> layout, int section);

  const MapLayout& layout() const { return *layout_; }

 protected:
  bool Build(engine::GameObject& root) const override;

 private:
  bool BuildNode(const LayoutNode& node, engine::GameObject& object, std::vector<engine::GameObject*>& pipes,
                 int& drawOrder) const;
  void BuildTiles(const PlacedTiles& tiles, engine::GameObject& object, int drawOrder) const;
  engine::GameObject* Place(const PlacedObject& placed, engine::GameObject& parent) const;

  std::shared_ptr<const MapLayout> layout_;
  int section_;
};
