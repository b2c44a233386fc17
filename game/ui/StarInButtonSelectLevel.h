#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

/// A star of a level button or of the victory panel: a gray star when off, a yellow one when on.
class StarInButtonSelectLevel final : public engine::Component {
 public:
  static constexpr float kPopScale = 2;
  static constexpr float kPopSeconds = 0.2f;

  engine::Ref<engine::GameObject> grayStar;
  engine::Ref<engine::GameObject> yellowStar;

  /// The gray star shows exactly when off, the yellow one exactly when on; a running pop ends.
  void SetStateStar(bool isOn);
  /// Lights it with a pop on game time: the yellow star appears at twice its size and shrinks to its
  /// own over 0.2 s, linearly, over the gray one.
  void SetOnStarByAnimation();

  QR_FIELDS(StarInButtonSelectLevel, grayStar, yellowStar)

 private:
  engine::Tween pop_;
};
