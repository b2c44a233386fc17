#pragma once
#include "engine/anim/SkeletonDrawing.h"
#include "engine/anim/SkeletonView.h"
#include "engine/assets/ComponentFields.h"
#include "engine/render/Renderer.h"

namespace engine {

/// Draws the world skeleton (SkeletonAnimation) on its object, in its sorting layer and order
/// ("Player", "Die", "Tutorial"). Hiding the object hides the skeleton.
class SkeletonRenderer final : public Renderer {
 public:
  Bounds2 PrepareFrame() override;
  void Draw(const RenderContext& context) override;
  TextureHandle sortingTexture() const override { return drawing_.texture(); }

  QR_FIELDS(SkeletonRenderer)

 private:
  SkeletonView* View();

  Ref<SkeletonView> view_;
  SkeletonDrawing drawing_;
  Affine world_;
};

}  // namespace engine
