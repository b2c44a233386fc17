#pragma once

namespace engine {

/// Named easing curves (the Penner set). Each maps tween progress 0..1 to eased progress, exactly 0
/// at 0 and exactly 1 at 1; Back and Elastic overshoot in between. Tweens that name none use
/// kDefaultEase.
// clang-format off
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};
// clang-format on

/// The easing of tweens that name none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// Eased progress for `t` (clamped to 0..1).
float Evaluate(Ease ease, float t);

/// The curve's name as written in code ("OutQuad"), for logs and test names.
const char* EaseName(Ease ease);

}  // namespace engine
