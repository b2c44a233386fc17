#pragma once
#include "engine/anim/SkeletonDrawing.h"
#include "engine/anim/SkeletonView.h"
#include "engine/assets/ComponentFields.h"
#include "engine/gui/Graphic.h"

namespace engine {

/// Draws the user-interface skeleton (SkeletonGraphic) on its object in the canvas, tinted by the
/// graphic's colour. Skeleton units map to the object's local units, so scale the object (100 for
/// one skeleton unit per 100 canvas units). It takes no touches unless raycastTarget is set.
class SkeletonGraphicRenderer final : public Graphic {
 public:
  SkeletonGraphicRenderer() { raycastTarget = false; }
  void Draw(const RenderContext& context, Canvas& canvas) override;

  QR_FIELDS(SkeletonGraphicRenderer, color, raycastTarget)

 private:
  Ref<SkeletonView> view_;
  SkeletonDrawing drawing_;
};

}  // namespace engine
