/*
 * Registers a renderer with the render system while it is enabled, and caches its sorting layer's
 * rank, looking it up again when the stored generation differs from the one SortingLayers reports.
 */
#include "engine/render/Renderer.h"

#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayers.h"

namespace engine {

void Renderer::SetSortingLayerName(std::string name) {
  if (name == sortingLayerName_) return;
  sortingLayerName_ = std::move(name);
  rankGeneration_ = 0;
}

int Renderer::sortingLayerRank() {
  if (rankGeneration_ != SortingLayers::generation()) {
    rank_ = SortingLayers::RankForDrawing(sortingLayerName_);
    rankGeneration_ = SortingLayers::generation();
  }
  return rank_;
}

void Renderer::OnEnable() { RenderSystem::Current().Register(*this); }

void Renderer::OnDisable() {
  visible_ = false;
  RenderSystem::Current().Unregister(*this);
}

}  // namespace engine
