/*
 * Creates a circle collider once from the template values; later changes to the fields do not
 * reach it.
 */
#include "game/level/defs/CircleColliderDef.h"

#include "engine/physics/CircleCollider2D.h"
#include "engine/scene/GameObject.h"

void CircleColliderDef::Make() {
  auto& circle = gameObject().AddComponent<engine::CircleCollider2D>();
  circle.SetRadius(radius);
  circle.SetOffset(offset);
  circle.SetTrigger(isTrigger);
}
