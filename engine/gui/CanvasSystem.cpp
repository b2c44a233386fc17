/*
 * Keeps a list of canvases it does not own and serves it to rendering, resizing and hit testing.
 * Draw and Raycast both sort the list in place before use, then walk it in opposite directions, so
 * within one camera the canvas drawn last is the first one tested. The object is hooked into the
 * render system and the display from its constructor to its destructor.
 */
#include "engine/gui/CanvasSystem.h"

#include <algorithm>

#include "engine/gui/Canvas.h"
#include "engine/render/Camera.h"
#include "engine/render/InsertionSort.h"
#include "engine/render/RenderSystem.h"

namespace engine {

CanvasSystem::CanvasSystem() : render_(RenderSystem::Current()), display_(Display::Current()) {
  render_.AddPass(*this);
  display_.AddEventSink(*this);
}

// The render system and the display came first, so they are still there.
CanvasSystem::~CanvasSystem() {
  render_.RemovePass(*this);
  display_.RemoveEventSink(*this);
}

void CanvasSystem::OnDisplayResized() {
  for (std::size_t i = 0; i < canvases_.size(); ++i) canvases_[i]->Refresh();
}

void CanvasSystem::Add(Canvas& canvas) {
  // Adding a listed canvas again changes nothing; a second entry would draw it twice per pass.
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void CanvasSystem::Remove(Canvas& canvas) { std::erase(canvases_, &canvas); }

void CanvasSystem::SortBySortingOrder() {
  InsertionSort(canvases_, [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}

void CanvasSystem::Draw(const RenderContext& context, const Camera* camera) {
  SortBySortingOrder();
  for (std::size_t i = 0; i < canvases_.size(); ++i) {
    if (canvases_[i]->DrawingCamera() == camera) canvases_[i]->Draw(context);
  }
}

Graphic* CanvasSystem::Raycast(Vec2 screenPoint) {
  SortBySortingOrder();
  auto hitAmong = [&](const Camera* camera) -> Graphic* {
    // The test comes before the decrement, so the unsigned index runs from size - 1 to 0 and an
    // empty list ends at once.
    for (std::size_t i = canvases_.size(); i-- > 0;) {
      if (canvases_[i]->DrawingCamera() != camera) continue;
      if (Graphic* hit = canvases_[i]->Raycast(screenPoint)) return hit;
    }
    return nullptr;
  };
  if (Graphic* hit = hitAmong(nullptr)) return hit;
  const auto& cameras = render_.cameras();
  for (std::size_t i = cameras.size(); i-- > 0;) {
    if (Graphic* hit = hitAmong(cameras[i])) return hit;
  }
  return nullptr;
}

}  // namespace engine
