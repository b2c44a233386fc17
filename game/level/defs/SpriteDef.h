#pragma once
#include <string>

#include "engine/assets/ComponentFields.h"
#include "engine/math/Vec.h"
#include "game/level/defs/TemplateDef.h"

/// A sprite in a data template: the picture "atlas/sprite" from the art atlases, its sorting layer
/// and order, tint and flips. A missing picture is logged by the atlases and draws nothing.
class SpriteDef final : public TemplateDef {
 public:
  std::string atlas;
  std::string sprite;
  std::string sortingLayer = "Default";
  int order = 0;
  engine::Color color;
  bool flipX = false;
  bool flipY = false;

  QR_FIELDS(SpriteDef, atlas, sprite, sortingLayer, order, color, flipX, flipY)

 protected:
  void Make() override;
};
