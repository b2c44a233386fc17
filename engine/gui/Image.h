#pragma once
#include "engine/gui/Graphic.h"
#include "engine/render/Sprite.h"

namespace engine {

/// A picture filling its rectangle: stretched (Simple), nine-sliced so the sprite's border corners
/// keep their size (Sliced: panel frames, buttons), or cut to a fraction (Filled: bars, with
/// fillAmount 0..1 from the fill origin: left or bottom = 0, right or top = 1). Without a sprite it
/// is a plain rectangle of its colour; an alpha of 0 draws nothing but still takes touches.
class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical };

  const Sprite* sprite = nullptr;  // owned by its atlas
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool preserveAspect = false;  // Simple: fit the sprite's shape inside the rectangle

  float fillAmount() const { return fillAmount_; }
  /// Clamped to 0..1.
  void SetFillAmount(float amount);
  /// Sizes the rectangle to the sprite's own size in canvas units.
  void SetNativeSize();

  void Draw(const RenderContext& context, Canvas& canvas) override;

 private:
  void DrawSliced(const RenderContext& context, TextureId texture, const Affine& world, Vec2 min, Vec2 size,
                  Color tint) const;
  void DrawFilled(const RenderContext& context, TextureId texture, const Affine& world, Vec2 min, Vec2 size,
                  Color tint) const;
  float fillAmount_ = 1;
};

}  // namespace engine
