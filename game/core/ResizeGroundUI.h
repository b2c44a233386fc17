#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/gui/RectTransform.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

/// For an element turned by 90 degrees that must cover its parent exactly: when it starts, it moves
/// to local position (0, 0, 0) and takes the parent's size with width and height swapped.
class ResizeGroundUI final : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> rectTrans;
  engine::Ref<engine::RectTransform> rectParent;

  void Start() override;

  QR_FIELDS(ResizeGroundUI, rectTrans, rectParent)
};
