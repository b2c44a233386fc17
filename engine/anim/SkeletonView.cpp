/*
 * Builds a skeleton and an animation state from one data set, then keeps the quads in step with
 * them. Update only moves time forward; Initialize and LateUpdate both go through Pose to refresh
 * the picture.
 */
#include "engine/anim/SkeletonView.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

void SkeletonView::Initialize(bool overwrite) {
  if (valid() && !overwrite) return;
  state_.reset();
  skeleton_.reset();
  quads_.clear();
  // Without data the view stays empty after the reset, so valid() is false and Pose returns early.
  if (!skeletonDataAsset) return;
  skeleton_ = std::make_unique<Skeleton>(skeletonDataAsset);
  state_ = std::make_unique<AnimationState>(skeletonDataAsset);
  quads_.reserve(skeletonDataAsset->slots().size());
  if (!initialSkinName.empty() && !skeleton_->SetSkin(initialSkinName)) {
    Log::Warning("Skin '" + initialSkinName + "' not found in skeleton '" + skeletonDataAsset->name() + "' of '" +
                 gameObject().name() + "'");
  }
  if (!startingAnimation.empty()) state_->SetAnimation(0, startingAnimation, startingLoop);
  Pose();
}

void SkeletonView::SetSkeletonData(std::shared_ptr<const SkeletonData> data, std::string skinName) {
  skeletonDataAsset = std::move(data);
  initialSkinName = std::move(skinName);
  Initialize(true);
}

void SkeletonView::SetColor(Color color) {
  if (skeleton_) skeleton_->color = color;
}

void SkeletonView::Pose() {
  if (!valid()) return;
  // The state changes the skeleton, world transforms follow from that, and quads are taken last;
  // another order would show an older pose.
  state_->Apply(*skeleton_);
  skeleton_->UpdateWorldTransform();
  skeleton_->PoseQuads(quads_);
}

void SkeletonView::Awake() { Initialize(false); }

void SkeletonView::Update() {
  if (state_) state_->Update(FrameDelta() * timeScale);
}

void SkeletonView::LateUpdate() { Pose(); }

}  // namespace engine
