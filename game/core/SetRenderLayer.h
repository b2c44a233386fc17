#pragma once
#include <string>

#include "engine/assets/ComponentFields.h"
#include "engine/scene/Component.h"

/// Puts its object's renderer in a sorting layer and order when created (so meshes such as world
/// texts draw above or below the map as the scene wants).
class SetRenderLayer final : public engine::Component {
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  void Awake() override;

  QR_FIELDS(SetRenderLayer, sortingLayerName, sortingOrder)
};
