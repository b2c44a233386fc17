#pragma once
#include <string>

#include "engine/gui/Graphic.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TextStyle.h"

namespace engine {

/// Text in a rectangle: line breaks ("Score\n120") start new lines, `alignment` places the block in
/// the rectangle and aligns the lines with each other; nothing wraps on its own and long text may
/// overflow the rectangle. Sizes are canvas units; the glyphs are rasterised for the canvas's
/// current scale, so they stay crisp on any screen. An unchanged label costs a text compare per
/// frame; a new text whose glyphs were shown before (a timer, a score) costs a layout and no heap;
/// colour changes are free. Labels take no touches unless raycastTarget is set.
class Label : public Graphic {
 public:
  Label() { raycastTarget = false; }

  std::string text;
  float fontSize = 32;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  std::string font = "DejaVuSans-Bold";
  float outline = 0;  // canvas units; 0 = none
  Color outlineColor = Color::Black();

  void Draw(const RenderContext& context, Canvas& canvas) override;

  /// Size of the last drawn text in canvas units.
  Vec2 textSize() const { return textSize_; }

 private:
  TextMesh mesh_;
  TextStyle style_;
  Vec2 textSize_{0, 0};
};

}  // namespace engine
