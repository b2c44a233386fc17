#pragma once
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace engine {

class Canvas;

/// A rectangle in local units of a user-interface object (canvas units), laid out against its
/// parent's rectangle. Anchors (0..1 of the parent's rectangle, min and max) say which part of the
/// parent it follows; the pivot (0..1 of its own rectangle) sits on the object's position; its size
/// is the span between the anchors plus sizeDelta. anchoredPosition is the pivot's offset from the
/// anchor point: when the parent's rectangle changes (a screen resize), anchoredPosition and
/// sizeDelta are kept, so the rectangle follows its anchors. Every change propagates to children
/// at once, so sizes read right after a write are already up to date.
///
/// The object's Transform stays the source of its position: moving it (tweens, local positions)
/// moves the rectangle; anchoredPosition is derived from it.
class RectTransform final : public Component {
 public:
  enum class Axis { Horizontal, Vertical };

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 pivot);
  void SetSizeDelta(Vec2 sizeDelta);
  /// Sets the size along one axis keeping the anchors (sizeDelta absorbs the difference).
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  /// Both axes at once.
  void SetSize(Vec2 size);
  /// Stretches to fill the parent exactly (anchors 0..1, no offsets).
  void Stretch();

  Vec2 anchoredPosition();
  void SetAnchoredPosition(Vec2 position);

  /// Size in local units.
  Vec2 size();
  /// Lower-left corner relative to the pivot, in local units.
  Vec2 rectMin();
  /// True when the local point (relative to the pivot) lies inside, grown by `padding` all round.
  bool ContainsLocal(Vec2 local, float padding = 0);

  /// Recomputes against the parent and passes changes down. Called by setters, parents and the canvas.
  void Refresh();

  void Awake() override { EnsureInit(); }
  void OnTransformParentChanged() override;

 private:
  friend class Canvas;
  void EnsureInit();
  Vec2 AnchorReference(Vec2 parentSize, Vec2 parentPivot) const;
  bool ParentRect(Vec2& size, Vec2& pivot);
  void RefreshChildren();

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
  Vec2 size_{100, 100};
  Vec2 reference_{0, 0};  // the anchor point the position was last laid out from
  Canvas* canvas_ = nullptr;  // set when this is a canvas's own rectangle
  bool initialised_ = false;
};

}  // namespace engine
