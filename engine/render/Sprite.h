#pragma once
#include <cstdint>
#include <string>

#include "engine/math/Vec.h"
#include "engine/render/RenderDevice.h"

namespace engine {

/// Index of a texture in the render system's texture cache (loaded on the device on first draw).
using TextureHandle = std::uint32_t;
constexpr TextureHandle kNoTexture = UINT32_MAX;

/// A picture cut from an atlas: its region in the atlas texture (pixels, top-left origin), the
/// pivot (0..1 from the region's bottom-left corner) that sits on the object's position, and how
/// many texture pixels make one world unit. `border` (left, bottom, right, top, pixels) marks the
/// corners that stay unscaled when a panel stretches the picture.
struct Sprite {
  std::string name;
  TextureHandle texture = kNoTexture;
  PixelRect region;
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;
  float border[4] = {0, 0, 0, 0};

  /// Size in world units.
  Vec2 worldSize() const { return {region.w / pixelsPerUnit, region.h / pixelsPerUnit}; }
  /// Size in user-interface units (100 pixels per unit is one unit per pixel).
  Vec2 nativeSize() const { return worldSize() * kReferencePixelsPerUnit; }

  static constexpr float kReferencePixelsPerUnit = 100;
};

}  // namespace engine
