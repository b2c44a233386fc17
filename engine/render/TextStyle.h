#pragma once
#include <string>

#include "engine/math/Vec.h"

namespace engine {

/// Where text sits in its box: horizontal and vertical, nine ways.
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

/// 0 = left, 1 = centre, 2 = right.
inline int HorizontalPart(TextAnchor a) { return static_cast<int>(a) % 3; }
/// 0 = upper, 1 = middle, 2 = lower.
inline int VerticalPart(TextAnchor a) { return static_cast<int>(a) / 3; }

/// How text is rasterised: a font file of assets/fonts (without ".ttf"), its size in pixels, how
/// the lines of a multi-line text align with each other, and an optional outline (pixels) in
/// `outlineColor` around white glyphs (the drawing tint colours the glyphs).
struct TextStyle {
  std::string font = "DejaVuSans-Bold";
  int pixelSize = 32;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  int outline = 0;
  Color outlineColor = Color::Black();

  bool operator==(const TextStyle&) const = default;
};

}  // namespace engine
