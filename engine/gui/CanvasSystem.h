#pragma once
#include <vector>

#include "engine/app/Display.h"
#include "engine/app/World.h"
#include "engine/math/Vec.h"
#include "engine/render/RenderPass.h"

namespace engine {

class Canvas;
class Graphic;
class RenderSystem;

/// Draws the live canvases in the render system's passes (each after its camera's world, overlay
/// canvases last) and finds the topmost graphic under a screen point across all of them: overlay
/// canvases first, then cameras from the top down, higher sorting orders first. One per world.
class CanvasSystem final : public WorldService, public RenderPass, public DisplayEventSink {
 public:
  static CanvasSystem& Current() { return World::Current().Service<CanvasSystem>(); }

  CanvasSystem();
  ~CanvasSystem() override;

  void Add(Canvas& canvas);
  void Remove(Canvas& canvas);
  const std::vector<Canvas*>& canvases() const { return canvases_; }

  Graphic* Raycast(Vec2 screenPoint);
  void Draw(const RenderContext& context, const Camera* camera) override;
  void OnDisplayEvent(const SDL_Event&) override {}
  /// Canvases re-fit inside the resize, so positions set right after it use the new scale.
  void OnDisplayResized() override;

 private:
  void SortBySortingOrder();
  RenderSystem& render_;
  Display& display_;
  std::vector<Canvas*> canvases_;
};

}  // namespace engine
