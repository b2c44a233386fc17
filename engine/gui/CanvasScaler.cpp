/*
 * Turns the screen size into a canvas scale and refreshes the canvas on the same object, if there
 * is one, whenever a setter runs.
 */
#include "engine/gui/CanvasScaler.h"

#include <cmath>

#include "engine/gui/Canvas.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"

namespace engine {

void CanvasScaler::SetReferenceResolution(Vec2 resolution) {
  referenceResolution_ = resolution;
  RefitCanvas();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
  match_ = Mathf::Clamp01(match);
  RefitCanvas();
}

float CanvasScaler::ScaleFactorFor(float screenWidth, float screenHeight) const {
  if (referenceResolution_.x <= 0 || referenceResolution_.y <= 0 || screenWidth <= 0 || screenHeight <= 0) return 1;
  const float logWidth = std::log2(screenWidth / referenceResolution_.x);
  const float logHeight = std::log2(screenHeight / referenceResolution_.y);
  // For reference 1280 x 720, screen 2560 x 720 and match 0.5, the logs are 1 and 0, giving 2^0.5,
  // about 1.41.
  return std::exp2((1.0f - match_) * logWidth + match_ * logHeight);
}

void CanvasScaler::RefitCanvas() {
  if (Canvas* canvas = gameObject().GetComponent<Canvas>()) canvas->Refresh();
}

}  // namespace engine
