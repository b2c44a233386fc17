/*
 * Turns the pose held by the object's SkeletonView into bounds and a draw call; PrepareFrame
 * stores the world transform that Draw reuses, so it has to run first in a frame.
 */
#include "engine/anim/SkeletonRenderer.h"

#include "engine/scene/GameObject.h"

namespace engine {

SkeletonView* SkeletonRenderer::View() {
  // Looked up again while the reference is empty, so a view added later is still found.
  if (!view_) view_ = gameObject().GetComponent<SkeletonView>();
  return view_.Get();
}

Bounds2 SkeletonRenderer::PrepareFrame() {
  world_ = transform().LocalToWorld();
  SkeletonView* view = View();
  if (view == nullptr || !view->valid()) return Bounds2::FromCenter(world_.t.xy(), {0, 0});
  return drawing_.Bounds(world_, view->quads());
}

void SkeletonRenderer::Draw(const RenderContext& context) {
  SkeletonView* view = View();
  if (view == nullptr || !view->valid()) return;
  drawing_.Draw(context, world_, view->skeletonDataAsset, view->quads(), Color::White());
}

}  // namespace engine
