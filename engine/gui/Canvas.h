#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/CameraView.h"
#include "engine/render/RenderContext.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Camera;
class CanvasScaler;
class GridLayoutGroup;
class Graphic;
class RectTransform;

/// The root of a user-interface tree, drawn by `worldCamera` after that camera's world renderers
/// (or over everything, in screen pixels, when no camera is set). The canvas keeps itself in front
/// of its camera and sized to the screen in canvas units: one canvas unit is scaleFactor() screen
/// pixels (from a CanvasScaler on the same object, 1 without). Its children draw in hierarchy
/// order (parents first, later siblings on top); the same order, reversed, decides which graphic a
/// touch hits. Put canvases on root objects, one per tree.
class Canvas final : public Component {
 public:
  Ref<Camera> worldCamera;
  float planeDistance = 10;  // world units in front of the camera
  int sortingOrder = 0;      // among canvases of the same camera: higher draws on top

  /// Size in canvas units and pixels per canvas unit, as of the last refresh.
  Vec2 size() const { return size_; }
  float scaleFactor() const { return scale_; }
  RectTransform& rectTransform();
  /// The camera this canvas draws with (nullptr: the screen overlay) when it is live.
  const Camera* DrawingCamera() const;
  /// How the canvas's world maps to the screen: the camera's view or the pixel overlay view.
  CameraView View() const;

  /// Re-fits to the screen and the camera (cheap when nothing changed).
  void Refresh();
  /// Applies pending grid layouts, in hierarchy order.
  void UpdateLayout();
  void Draw(const RenderContext& context);
  /// The topmost raycast-target graphic under a screen point, or nullptr.
  Graphic* Raycast(Vec2 screenPoint);

  // Registration by graphics and layout groups as they go live and dormant.
  void Register(Graphic& graphic);
  void Unregister(Graphic& graphic);
  void Register(GridLayoutGroup& layout);
  void Unregister(GridLayoutGroup& layout);
  /// The hierarchy changed under the canvas: rebuild the draw order before the next use.
  void MarkOrderDirty() { orderDirty_ = true; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void RebuildOrder();
  void Collect(GameObject& object);

  Ref<RectTransform> rect_;
  Vec2 size_{1280, 720};
  float scale_ = 1;
  std::vector<Graphic*> order_;
  std::vector<GridLayoutGroup*> layouts_;
  bool orderDirty_ = true;
};

}  // namespace engine
