#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/PosedQuad.h"
#include "engine/anim/Skeleton.h"
#include "engine/scene/Component.h"

namespace engine {

/// A skeleton shown by a scene object: the data set it is made from, the skin it starts in, its
/// animation state, and the pictures of its current pose. The world variant (SkeletonAnimation)
/// runs on game time, the user-interface one (SkeletonGraphic) on real time; the API is the same.
///
/// Each frame: Update advances the animation state (callbacks run there), LateUpdate poses the
/// skeleton and refreshes quads(), so animations set during Update show in the same frame. A view
/// without data shows nothing and ignores animation calls (state() is null).
class SkeletonView : public Component {
 public:
  /// Tuning values (read by Initialize).
  std::shared_ptr<const SkeletonData> skeletonDataAsset;
  /// Skin worn after Initialize; empty = the default skin only. An unknown name is logged and
  /// leaves the default skin.
  std::string initialSkinName;
  /// Played looping (or once) on track 0 by Initialize when not empty.
  std::string startingAnimation;
  bool startingLoop = true;
  /// Multiplies this view's time; 0 stops the animation on its current pose, 1 resumes.
  float timeScale = 1;

  /// Builds the skeleton and a fresh animation state from the tuning values. Without `overwrite`,
  /// does nothing when already built. Rebuilding drops every track and callback of the old state.
  void Initialize(bool overwrite);
  /// Replaces the data set and the initial skin, then rebuilds.
  void SetSkeletonData(std::shared_ptr<const SkeletonData> data, std::string skinName);
  bool valid() const { return skeleton_ != nullptr; }

  Skeleton* skeleton() { return skeleton_.get(); }
  AnimationState* state() { return state_.get(); }
  const AnimationState* state() const { return state_.get(); }
  /// The animation playing on track 0, "" when none.
  std::string_view AnimationName() const { return state_ ? state_->CurrentName(0) : std::string_view(); }

  /// The skeleton colour, tinting everything (alpha 0 hides it).
  Color color() const { return skeleton_ ? skeleton_->color : Color::White(); }
  void SetColor(Color color);

  /// The pictures of the pose computed in the last LateUpdate (or by Initialize), in skeleton
  /// space relative to this object; draw them with the object's world pose.
  const std::vector<PosedQuad>& quads() const { return quads_; }
  /// Poses now from the current state (what LateUpdate does).
  void Pose();

  void Awake() override;
  void Update() override;
  void LateUpdate() override;

 protected:
  SkeletonView() = default;
  /// Seconds this frame advances the animation by, before `timeScale`.
  virtual float FrameDelta() const = 0;

 private:
  std::unique_ptr<Skeleton> skeleton_;
  std::unique_ptr<AnimationState> state_;
  std::vector<PosedQuad> quads_;
};

}  // namespace engine
