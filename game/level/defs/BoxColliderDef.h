#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/math/Vec.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/Ref.h"
#include "game/level/defs/TemplateDef.h"

/// A box collider in a data template (object units, scaled with the object).
class BoxColliderDef final : public TemplateDef {
 public:
  engine::Vec2 size{1, 1};
  engine::Vec2 offset;
  float edgeRadius = 0;
  bool isTrigger = false;
  /// Off: the box starts switched off.
  bool enabled = true;

  /// The box (made now if it was not yet).
  engine::BoxCollider2D* Get();

  QR_FIELDS(BoxColliderDef, size, offset, edgeRadius, isTrigger, enabled)

 protected:
  void Make() override;

 private:
  engine::Ref<engine::BoxCollider2D> box_;
};
