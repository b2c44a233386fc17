#pragma once
#include "engine/assets/ComponentFields.h"
#include "game/level/defs/TemplateDef.h"

/// Makes the solid colliders of its object one-way (engine::OneWaySurface2D) in a data template.
/// 0 lets everything through while still reporting the contacts with their normals.
class OneWaySurfaceDef final : public TemplateDef {
 public:
  /// Degrees, centred on the object's up.
  float surfaceArc = 180;

  QR_FIELDS(OneWaySurfaceDef, surfaceArc)

 protected:
  void Make() override;
};
