#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

/// Turns a flat picture about its vertical axis for as long as it is switched on (a spinning
/// coin): its horizontal scale swings between its own and `narrowest` and back, forever.
class SpinArt final : public engine::Component {
 public:
  /// Seconds of one swing from wide to narrow (a whole turn takes four).
  float time = 0.3f;
  /// Share of the width left when it is seen edge-on.
  float narrowest = 0.12f;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  QR_FIELDS(SpinArt, time, narrowest)

 private:
  float width_ = 1;
  engine::Tween spin_;
};
