/*
 * Turns a sprite and a rectangle into textured quads in the object's local space. Draw settles the
 * tint and the sprite-less case, then hands Sliced and Filled to their helpers and draws Simple
 * itself. In each path the source region and the local rectangle have to be cut to match, or the
 * picture would stretch. Source y runs down while local y runs up, so vertical cuts take opposite
 * ends.
 */
#include "engine/gui/Image.h"

#include <algorithm>

#include "engine/gui/RectTransform.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"

namespace engine {

void Image::SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

void Image::SetNativeSize() {
  if (sprite != nullptr) rectTransform().SetSize(sprite->nativeSize());
}

void Image::Draw(const RenderContext& context, Canvas&) {
  const Color tint = DrawColor();
  // The tint includes the state tint, so either alpha at zero hides the image.
  if (tint.a <= 0) return;
  RectTransform& rect = rectTransform();
  Vec2 min = rect.rectMin();
  Vec2 size = rect.size();
  const Affine world = transform().LocalToWorld();
  if (sprite == nullptr) {
    context.DrawLocal(context.white, {0, 0, 1, 1}, world, min, size, tint);
    return;
  }
  const TextureId texture = context.Resolve(sprite->texture);
  switch (type) {
    case Type::Sliced:
      DrawSliced(context, texture, world, min, size, tint);
      return;
    case Type::Filled:
      DrawFilled(context, texture, world, min, size, tint);
      return;
    case Type::Simple:
      break;
  }
  if (preserveAspect && sprite->region.w > 0 && sprite->region.h > 0) {
    const float aspect = sprite->region.w / sprite->region.h;
    // The side that is too long is shortened, and the result centred. A 200 x 100 sprite in a 300
    // x 100 rectangle has 3 > 2, so it is drawn 200 x 100 and moved in by 50.
    const Vec2 fitted = size.x / size.y > aspect ? Vec2{size.y * aspect, size.y} : Vec2{size.x, size.x / aspect};
    min += (size - fitted) * 0.5f;
    size = fitted;
  }
  context.DrawLocal(texture, sprite->region, world, min, size, tint);
}

void Image::DrawFilled(const RenderContext& context, TextureId texture, const Affine& world, Vec2 min, Vec2 size,
                       Color tint) const {
  if (fillAmount_ <= 0) return;
  PixelRect source = sprite->region;
  if (fillMethod == FillMethod::Horizontal) {
    // Source and rectangle lose the same fraction. At 0.25, a region 64 wide keeps 16 and a
    // rectangle 200 wide keeps 50; filling from the right also moves the source start by 48 and
    // the left edge by 150.
    const float cut = source.w * (1 - fillAmount_);
    const float shown = size.x * fillAmount_;
    if (fillOrigin == 0) {
      source.w -= cut;
    } else {
      source.x += cut;
      source.w -= cut;
      min.x += size.x - shown;
    }
    size.x = shown;
  } else {
    // Texture rows run top to bottom: filling from the bottom keeps the lower rows.
    const float cut = source.h * (1 - fillAmount_);
    const float shown = size.y * fillAmount_;
    if (fillOrigin == 0) {
      source.y += cut;
      source.h -= cut;
    } else {
      // Filling from the top keeps the upper rows, which already start at source.y, so only the
      // height shrinks while the rectangle's lower edge moves up.
      source.h -= cut;
      min.y += size.y - shown;
    }
    size.y = shown;
  }
  context.DrawLocal(texture, source, world, min, size, tint);
}

void Image::DrawSliced(const RenderContext& context, TextureId texture, const Affine& world, Vec2 min, Vec2 size,
                       Color tint) const {
  const PixelRect& r = sprite->region;
  // Borders are stored in source pixels; this factor brings them to canvas units for the rectangle
  // side.
  const float toUnits = Sprite::kReferencePixelsPerUnit / sprite->pixelsPerUnit;
  // Borders in canvas units (left, bottom, right, top), shrunk together when the rectangle is too small.
  float b[4];
  for (int i = 0; i < 4; ++i) b[i] = sprite->border[i] * toUnits;
  // Two borders of 20 in a width of 20 give 0.5, so each becomes 10 and the middle column
  // vanishes. The zero check also avoids dividing by an empty border sum.
  const float fitX = b[0] + b[2] > size.x && b[0] + b[2] > 0 ? size.x / (b[0] + b[2]) : 1.0f;
  const float fitY = b[1] + b[3] > size.y && b[1] + b[3] > 0 ? size.y / (b[1] + b[3]) : 1.0f;
  const float xs[4] = {min.x, min.x + b[0] * fitX, min.x + size.x - b[2] * fitX, min.x + size.x};
  const float ys[4] = {min.y, min.y + b[1] * fitY, min.y + size.y - b[3] * fitY, min.y + size.y};
  // The source cuts keep the full border even when the drawn one shrinks, so corners are squeezed,
  // not cropped.
  const float us[4] = {r.x, r.x + sprite->border[0], r.x + r.w - sprite->border[2], r.x + r.w};
  // Source rows from the bottom of the region up, to match ys.
  const float vs[4] = {r.y + r.h, r.y + r.h - sprite->border[1], r.y + sprite->border[3], r.y};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const Vec2 origin{xs[col], ys[row]};
      const Vec2 extent{xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
      const PixelRect source{us[col], vs[row + 1], us[col + 1] - us[col], vs[row] - vs[row + 1]};
      // Skips slices with no area, such as those of a zero border or a collapsed middle.
      if (extent.x <= 0 || extent.y <= 0 || source.w <= 0 || source.h <= 0) continue;
      context.DrawLocal(texture, source, world, origin, extent, tint);
    }
  }
}

}  // namespace engine
