#pragma once
#include <vector>

#include "engine/assets/ComponentFields.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

/// The fireworks of a win: while switched on, each child burst pops out and vanishes in turn,
/// `interval` seconds after the one before, and pops again every `period` seconds.
class FireworkBursts final : public engine::Component {
 public:
  float popSeconds = 0.55f;
  float interval = 0.18f;
  float period = 1.1f;
  float size = 1.3f;

  void OnEnable() override;
  void OnDisable() override;

  QR_FIELDS(FireworkBursts, popSeconds, interval, period, size)

 private:
  std::vector<engine::Tween> pops_;
};
