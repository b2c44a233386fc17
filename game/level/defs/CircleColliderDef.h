#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/math/Vec.h"
#include "game/level/defs/TemplateDef.h"

/// A circle collider in a data template (object units, scaled with the object).
class CircleColliderDef final : public TemplateDef {
 public:
  float radius = 0.5f;
  engine::Vec2 offset;
  bool isTrigger = false;

  QR_FIELDS(CircleColliderDef, radius, offset, isTrigger)

 protected:
  void Make() override;
};
