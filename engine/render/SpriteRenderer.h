#pragma once
#include "engine/math/Affine.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

/// Draws one sprite at its object's pose: the sprite's pivot sits on the object's position, tinted
/// by `color` (alpha included), mirrored about the pivot by flipX / flipY. Colour, sprite and flips
/// may change every frame at no cost.
class SpriteRenderer : public Renderer {
 public:
  const Sprite* sprite = nullptr;  // owned by its atlas
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;

  Bounds2 PrepareFrame() override;
  void Draw(const RenderContext& context) override;
  TextureHandle sortingTexture() const override { return sprite != nullptr ? sprite->texture : kNoTexture; }

 private:
  /// The sprite's rectangle in local units (lower-left corner and size), after flips.
  void LocalRect(Vec2& origin, Vec2& size) const;
  Affine world_;
};

}  // namespace engine
