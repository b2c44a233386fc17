#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"

/// The wobbling "something to claim" icon: while switched on it swings about z to 15 degrees and
/// back to -15, 0.8 s each way with an ease-out-back curve, on real time (it keeps swinging in
/// panels that pause the game). Switching it off ends the swing where it is.
class AnimNoti final : public engine::Component {
 public:
  static constexpr float kAngle = 15;
  static constexpr float kSwingSeconds = 0.8f;

  void OnEnable() override;
  void OnDisable() override;

  QR_FIELDS(AnimNoti)

 private:
  void Swing();
  engine::Sequence swing_;
};
