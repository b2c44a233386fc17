/*
 * Applies the two fields once at creation, so later changes to them do not reach the renderer.
 */
#include "game/core/SetRenderLayer.h"

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

void SetRenderLayer::Awake() {
  engine::Renderer* renderer = gameObject().GetComponent<engine::Renderer>();
  if (renderer == nullptr) return;
  renderer->SetSortingLayerName(sortingLayerName);
  renderer->SetSortingOrder(sortingOrder);
}
