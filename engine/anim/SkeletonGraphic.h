#pragma once
#include "engine/anim/SkeletonView.h"
#include "engine/assets/ComponentFields.h"
#include "engine/time/Clock.h"

namespace engine {

/// A skeleton on a user-interface panel: it runs on real time, so it keeps moving inside panels
/// that pause the game (time scale 0).
class SkeletonGraphic final : public SkeletonView {
 protected:
  float FrameDelta() const override { return Time::unscaledDeltaTime(); }

  QR_FIELDS(SkeletonGraphic, skeletonDataAsset, initialSkinName, startingAnimation, startingLoop, timeScale)
};

}  // namespace engine
