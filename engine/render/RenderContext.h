#pragma once
#include "engine/math/Affine.h"
#include "engine/render/Bounds2.h"
#include "engine/render/CameraView.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"

namespace engine {

/// The screen quad of the local rectangle centred on `localCenter` with size `localSize`, placed by
/// the world pose `world` and seen through `view`. A mirrored pose comes back as a flip; a rectangle
/// squashed to nothing comes back with zero width.
ScreenQuad ProjectRect(const Affine& world, Vec2 localCenter, Vec2 localSize, const CameraView& view);

/// World bounds of the local rectangle (lower-left corner `origin`, `size`) placed by `world`.
Bounds2 BoundsOfLocalRect(const Affine& world, Vec2 origin, Vec2 size);

/// What a renderer draws with during one camera's pass. Drawing must not change the scene.
struct RenderContext {
  RenderDevice& device;
  TextureCache& textures;
  const CameraView& view;
  TextureId white;  // a 1x1 white texture, for plain coloured rectangles

  TextureId Resolve(TextureHandle handle) const { return textures.Resolve(handle, device); }

  /// Draws `source` of `texture` over a local rectangle (lower-left corner `origin`, `size`).
  void DrawLocal(TextureId texture, const PixelRect& source, const Affine& world, Vec2 origin, Vec2 size,
                 Color tint, bool flipX = false, bool flipY = false) const {
    if (texture == 0 || tint.a <= 0) return;
    ScreenQuad quad = ProjectRect(world, origin + size * 0.5f, size, view);
    if (quad.width <= 0 || quad.height <= 0) return;
    quad.flipX = quad.flipX != flipX;
    quad.flipY = quad.flipY != flipY;
    device.Draw(texture, source, quad, tint);
  }
};

}  // namespace engine
