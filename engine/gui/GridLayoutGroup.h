#pragma once
#include "engine/math/Vec.h"
#include "engine/render/TextStyle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Canvas;

/// Lays out the active children (those with a RectTransform) of its object in a grid of
/// `cellSize` cells, row by row from the upper left, `spacing` apart, inside the padding, the whole
/// block placed by childAlignment. The column count comes from the constraint: a fixed number of
/// columns, a fixed number of rows, or as many columns as fit the width (Flexible). Each child is
/// anchored to the upper-left corner and sized to a cell. The layout is applied before the canvas
/// draws or is touched whenever a value, the rectangle or the set of active children changed;
/// Rebuild applies it at once.
class GridLayoutGroup final : public Component {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  void Rebuild();
  /// Rebuilds when anything the layout depends on changed since the last one.
  void ApplyIfChanged();

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Signature {
    Vec2 cellSize, spacing, rectSize;
    float padding[4];
    Constraint constraint;
    int constraintCount;
    TextAnchor childAlignment;
    int activeChildren;
    bool operator==(const Signature& o) const;
  };
  Signature Current();
  Ref<Canvas> canvas_;
  Signature last_{};
  bool built_ = false;
};

}  // namespace engine
