#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/gui/GridLayoutGroup.h"
#include "engine/gui/RectTransform.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

/// Fits the level buttons to the list's width once, when it starts: the grid's cell width becomes
/// the rectangle's width divided by (the grid's constraint count - 1); the cell height is kept.
class ResizeListButtonLevel final : public engine::Component {
 public:
  engine::Ref<engine::GridLayoutGroup> gridLayoutGroup;
  engine::Ref<engine::RectTransform> rectTrans;

  void Start() override;

  QR_FIELDS(ResizeListButtonLevel, gridLayoutGroup, rectTrans)
};
