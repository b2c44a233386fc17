/*
 * Creates the box from the template values at the first Build, which Get triggers for callers that
 * come before Awake.
 */
#include "game/level/defs/BoxColliderDef.h"

#include "engine/scene/GameObject.h"

engine::BoxCollider2D* BoxColliderDef::Get() {
  Build();
  return box_.Get();
}

void BoxColliderDef::Make() {
  auto& box = gameObject().AddComponent<engine::BoxCollider2D>();
  box.SetSize(size);
  box.SetOffset(offset);
  box.SetEdgeRadius(edgeRadius);
  box.SetTrigger(isTrigger);
  if (!enabled) box.SetEnabled(false);
  box_ = &box;
}
