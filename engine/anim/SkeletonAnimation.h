#pragma once
#include "engine/anim/SkeletonView.h"
#include "engine/assets/ComponentFields.h"
#include "engine/time/Clock.h"

namespace engine {

/// A skeleton in the game world: it runs on game time, so it stands still at time scale 0.
class SkeletonAnimation final : public SkeletonView {
 protected:
  float FrameDelta() const override { return Time::deltaTime(); }

  QR_FIELDS(SkeletonAnimation, skeletonDataAsset, initialSkinName, startingAnimation, startingLoop, timeScale)
};

}  // namespace engine
