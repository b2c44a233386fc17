/*
 * Applies the layer and order only to renderers already on the object when it builds; later ones
 * keep their own.
 */
#include "game/level/defs/SortingDef.h"

#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

void SortingDef::Make() {
  std::vector<engine::Renderer*> renderers;
  gameObject().GetComponents(renderers);
  for (engine::Renderer* renderer : renderers) {
    renderer->SetSortingLayerName(sortingLayer);
    renderer->SetSortingOrder(order);
  }
}
