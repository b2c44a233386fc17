#pragma once
#include <string>

#include "engine/assets/ComponentFields.h"
#include "game/level/defs/TemplateDef.h"

/// Puts every renderer of its object (a skeleton's, say) into a sorting layer and order, in a
/// data template.
class SortingDef final : public TemplateDef {
 public:
  std::string sortingLayer = "Default";
  int order = 0;

  QR_FIELDS(SortingDef, sortingLayer, order)

 protected:
  void Make() override;
};
