/*
 * Passes the quads of the skeleton view on the same object to the shared drawing code, with the
 * object's pose and colour.
 */
#include "engine/anim/SkeletonGraphicRenderer.h"

#include "engine/scene/GameObject.h"

namespace engine {

void SkeletonGraphicRenderer::Draw(const RenderContext& context, Canvas&) {
  if (!view_) view_ = gameObject().GetComponent<SkeletonView>();
  SkeletonView* view = view_.Get();
  if (view == nullptr || !view->valid()) return;
  drawing_.Draw(context, transform().LocalToWorld(), view->skeletonDataAsset, view->quads(), DrawColor());
}

}  // namespace engine
