#pragma once
#include <memory>
#include <vector>

#include "engine/anim/PosedQuad.h"
#include "engine/anim/SkeletonData.h"
#include "engine/math/Affine.h"
#include "engine/render/Bounds2.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Sprite.h"

namespace engine {

/// Draws a posed skeleton's quads with the atlas sprites its regions name ("anim/quimo_head" is
/// sprite "quimo_head" of atlas "anim"). Sprites are looked up once per data set, so drawing a
/// steady skeleton allocates nothing. Shared by the world and user-interface skeleton renderers.
class SkeletonDrawing {
 public:
  /// The bounds of the quads placed by `world`.
  Bounds2 Bounds(const Affine& world, const std::vector<PosedQuad>& quads) const;
  /// Draws every quad whose sprite exists (missing ones are logged once by the atlas library).
  void Draw(const RenderContext& context, const Affine& world, const std::shared_ptr<const SkeletonData>& data,
            const std::vector<PosedQuad>& quads, Color tint);
  /// The texture of the skeleton's first sprite, for batching draws of one atlas together.
  TextureHandle texture() const { return texture_; }

 private:
  void Resolve(const std::shared_ptr<const SkeletonData>& data);

  std::shared_ptr<const SkeletonData> data_;
  std::vector<const Sprite*> sprites_;  // by region index
  TextureHandle texture_ = kNoTexture;
};

}  // namespace engine
