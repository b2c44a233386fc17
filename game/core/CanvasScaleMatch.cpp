#include "game/core/CanvasScaleMatch.h"

#include <algorithm>

#include "engine/app/Display.h"
#include "engine/math/Mathf.h"

float CanvasScaleMatch::MatchFor(float ratio, engine::Vec2 match, engine::Vec2 size) {
  // Equal ends leave no range to move through: step from one end to the other at that ratio.
  const float t = size.y == size.x ? (ratio < size.x ? 0.0f : 1.0f)
                                   : engine::Mathf::Clamp01((ratio - size.x) / (size.y - size.x));
  // Clamped between the two ends whichever is larger, so a descending pair interpolates too.
  return std::clamp(match.x + t * (match.y - match.x), std::min(match.x, match.y), std::max(match.x, match.y));
}

void CanvasScaleMatch::Start() {
  engine::CanvasScaler* scaler = canvasScaler.Get();
  if (scaler == nullptr) return;
  const float ratio = static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width());
  scaler->SetMatchWidthOrHeight(MatchFor(ratio, match, size));
}
