/*
 * Fits a user-interface tree to the screen, draws its graphics and finds the one under a touch.
 * Draw and Raycast both start by refreshing size and placement, applying layouts and rebuilding
 * the draw order if it is marked dirty, so they work on the same state whichever comes first in a
 * frame. Registering or unregistering a graphic only sets the dirty flag; the list itself is
 * collected from the hierarchy at the next use.
 */
#include "engine/gui/Canvas.h"

#include "engine/app/Display.h"
#include "engine/gui/CanvasScaler.h"
#include "engine/gui/CanvasSystem.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/GridLayoutGroup.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/UIEventSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace engine {

RectTransform& Canvas::rectTransform() {
  // Found or created on first use and cached. The back pointer canvas_ tells the rectangle that it
  // belongs to a canvas.
  if (!rect_) {
    RectTransform* rect = gameObject().GetComponent<RectTransform>();
    if (rect == nullptr) rect = &gameObject().AddComponent<RectTransform>();
    rect->canvas_ = this;
    rect_ = rect;
  }
  return *rect_;
}

void Canvas::Awake() {
  rectTransform();
  Refresh();
  UIEventSystem::Current();  // touches reach the canvas from its first frame
}

void Canvas::OnEnable() {
  CanvasSystem::Current().Add(*this);
  // Forces a fresh collection on the next use instead of reusing the order from before the canvas
  // was switched off.
  orderDirty_ = true;
}

void Canvas::OnDisable() { CanvasSystem::Current().Remove(*this); }

const Camera* Canvas::DrawingCamera() const { return worldCamera.Get(); }

CameraView Canvas::View() const {
  if (const Camera* camera = worldCamera.Get()) return camera->View();
  const Display& display = Display::Current();
  // Half the pixel height as the view's half height makes one world unit one screen pixel.
  return CameraView::Make({0, 0, -10}, static_cast<float>(display.height()) * 0.5f, display.width(),
                          display.height());
}

void Canvas::Refresh() {
  const Display& display = Display::Current();
  const auto width = static_cast<float>(display.width());
  const auto height = static_cast<float>(display.height());
  const CanvasScaler* scaler = gameObject().GetComponent<CanvasScaler>();
  float scale = scaler != nullptr ? scaler->ScaleFactorFor(width, height) : 1.0f;
  // Also catches NaN, which a plain scale <= 0 test would let through.
  if (!(scale > 0)) scale = 1;
  // A 1920 x 1080 screen at scale 1.5 gives a canvas of 1280 x 720 units.
  const Vec2 size{width / scale, height / scale};
  // The rectangle may still have its first size (it was made before it knew it was a canvas).
  const bool changed = !(size == size_) || scale != scale_ || !(rectTransform().size() == size);
  size_ = size;
  scale_ = scale;
  if (changed) rectTransform().Refresh();

  // Sit in front of the camera, one canvas unit = `scale` pixels.
  const CameraView view = View();
  // At scale 1.5 and 100 pixels per world unit, one canvas unit is 0.015 world units.
  const float unit = scale / view.pixelsPerUnit;
  const Camera* camera = worldCamera.Get();
  const Vec3 position = camera != nullptr ? view.position + Vec3{0, 0, planeDistance} : Vec3{0, 0, 0};
  transform().SetPosition(position);
  transform().SetLocalScale({unit, unit, 1});
}

void Canvas::Register(Graphic&) { orderDirty_ = true; }
void Canvas::Unregister(Graphic&) { orderDirty_ = true; }

void Canvas::Register(GridLayoutGroup& layout) {
  if (std::find(layouts_.begin(), layouts_.end(), &layout) == layouts_.end()) layouts_.push_back(&layout);
}

void Canvas::Unregister(GridLayoutGroup& layout) { std::erase(layouts_, &layout); }

void Canvas::UpdateLayout() {
  for (GridLayoutGroup* layout : layouts_) layout->ApplyIfChanged();
}

void Canvas::Collect(GameObject& object) {
  // An inactive object cuts off its whole subtree.
  if (!object.activeInHierarchy()) return;
  for (const auto& component : object.components()) {
    auto* graphic = dynamic_cast<Graphic*>(component.get());
    // Graphics that belong to another canvas are left out, though their children are still
    // visited.
    if (graphic != nullptr && graphic->isActiveAndEnabled() && graphic->canvas() == this) order_.push_back(graphic);
  }
  for (GameObject* child : object.children()) Collect(*child);
}

void Canvas::RebuildOrder() {
  order_.clear();
  Collect(gameObject());
  orderDirty_ = false;
}

void Canvas::Draw(const RenderContext& context) {
  Refresh();
  UpdateLayout();
  if (orderDirty_) RebuildOrder();
  for (Graphic* graphic : order_) graphic->Draw(context, *this);
}

Graphic* Canvas::Raycast(Vec2 screenPoint) {
  Refresh();
  UpdateLayout();
  if (orderDirty_) RebuildOrder();
  const Vec3 world = View().ScreenToWorld({screenPoint.x, screenPoint.y, 0});
  // Walks from the last drawn to the first, so the topmost hit wins. The test decrements after
  // comparing, which lets the unsigned index stop at 0.
  for (std::size_t i = order_.size(); i-- > 0;) {
    if (order_[i]->raycastTarget && order_[i]->HitsWorldPoint(world)) return order_[i];
  }
  return nullptr;
}

}  // namespace engine
