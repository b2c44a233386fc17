#pragma once
#include <vector>

#include "engine/assets/ComponentFields.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

/// Pops a panel's content in every time it is switched on: each listed object's scale drops to 0
/// and grows back to 1 over 0.8 seconds with an ease-out-back curve, on real time (so it plays in
/// panels that pause the game).
class SmoothUI final : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> listChildContent;

  void OnEnable() override;

  static constexpr float kDuration = 0.8f;

  QR_FIELDS(SmoothUI, listChildContent)

 private:
  std::vector<engine::Tween> pops_;
};
