/*
 * Swaps the parent's sides, so a 1080 by 1920 parent gives a 1920 by 1080 element; either
 * reference missing leaves it untouched.
 */
#include "game/core/ResizeGroundUI.h"

#include "engine/scene/Transform.h"

void ResizeGroundUI::Start() {
  engine::RectTransform* own = rectTrans.Get();
  engine::RectTransform* parent = rectParent.Get();
  if (own == nullptr || parent == nullptr) return;
  own->transform().SetLocalPosition({0, 0, 0});
  const engine::Vec2 parentSize = parent->size();
  own->SetSize({parentSize.y, parentSize.x});
}
