#pragma once
#include <string>

#include "engine/math/Affine.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TextStyle.h"

namespace engine {

/// Text in the world (floating scores, signs), sorted with the other renderers. `fontSize` is the
/// font's size in world units; the text is rasterised at `fontSize * pixelsPerUnit` pixels and
/// placed around the object's position by `style.alignment` (MiddleCenter: centred on it).
class TextRenderer : public Renderer {
 public:
  std::string text;
  TextStyle style;
  float fontSize = 0.5f;
  float pixelsPerUnit = 100;
  Color color = Color::White();

  Bounds2 PrepareFrame() override;
  void Draw(const RenderContext& context) override;

 private:
  void LocalRect(Vec2& origin, Vec2& size) const;
  Affine world_;
  TextMesh mesh_;
  TextStyle rasterStyle_;
};

}  // namespace engine
