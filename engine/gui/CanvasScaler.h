#pragma once
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace engine {

/// Scales a canvas with the screen so layouts authored for `referenceResolution` fit any screen
/// shape. With match m (0 = follow the width, 1 = follow the height) the scale is
///   2^((1 - m) * log2(W / Wref) + m * log2(H / Href)),
/// the geometric blend of the width and height ratios. Changing a value re-fits the canvas at once.
class CanvasScaler final : public Component {
 public:
  Vec2 referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vec2 resolution);
  float matchWidthOrHeight() const { return match_; }
  /// Clamped to 0..1.
  void SetMatchWidthOrHeight(float match);

  /// Pixels per canvas unit on a screen of that size (1 for a degenerate reference or screen).
  float ScaleFactorFor(float screenWidth, float screenHeight) const;

 private:
  void RefitCanvas();
  Vec2 referenceResolution_{1280, 720};
  float match_ = 0;
};

}  // namespace engine
