#pragma once
#include "engine/math/Vec.h"
#include "engine/render/RenderContext.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Canvas;
class RectTransform;

/// Base of what a canvas draws (images, labels). It covers its object's RectTransform (added when
/// missing) and belongs to the canvas above it while live. A raycast target takes touches: the
/// topmost one under a finger swallows it, whether or not anything handles it, so nothing under a
/// panel reacts. raycastPadding (canvas units) grows the touch area beyond the picture.
class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  float raycastPadding = 0;

  RectTransform& rectTransform();
  Canvas* canvas() const { return canvas_.Get(); }
  /// True when the world point lies on the rectangle grown by raycastPadding.
  bool HitsWorldPoint(Vec3 world);
  /// A multiplier on `color` (a button's pressed or disabled look).
  void SetStateTint(Color tint) { stateTint_ = tint; }
  Color DrawColor() const {
    return {color.r * stateTint_.r, color.g * stateTint_.g, color.b * stateTint_.b, color.a * stateTint_.a};
  }

  /// Draws through the canvas's camera. Must not change the scene.
  virtual void Draw(const RenderContext& context, Canvas& canvas) = 0;

  void OnEnable() override;
  void OnDisable() override;
  void OnTransformParentChanged() override;

 private:
  void Attach();
  void Detach();
  Ref<Canvas> canvas_;
  Ref<RectTransform> rect_;
  Color stateTint_ = Color::White();
};

}  // namespace engine
