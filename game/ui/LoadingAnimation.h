#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"

class LoadingPanel;

/// The loading screen's own animation, on real time so it never waits on a paused game: the hero
/// runs across from `runFromX` to `runToX` (local x of `hero`), hops once on the way, and the
/// panel's hooks fire at the moments below (seconds from the panel being shown): running at once,
/// jump_up at timeJumpUp, jump_down2 at timeJumpDown, running again at timeLand, the transition
/// at timeOpenTransition and the end of loading at timeEndLoading. Restarts at every showing.
class LoadingAnimation final : public engine::Component {
 public:
  engine::Ref<LoadingPanel> panel;  // the panel on this object when not set
  engine::Ref<engine::GameObject> hero;
  float runFromX = -520;
  float runToX = 260;
  float jumpHeight = 150;
  float timeJumpUp = 0.7f;
  float timeJumpDown = 1.05f;
  float timeLand = 1.4f;
  float timeOpenTransition = 1.9f;
  float timeEndLoading = 2.4f;

  void OnEnable() override;
  void OnDisable() override;

  QR_FIELDS(LoadingAnimation, panel, hero, runFromX, runToX, jumpHeight, timeJumpUp, timeJumpDown, timeLand,
            timeOpenTransition, timeEndLoading)

 private:
  engine::Sequence play_;
  float groundY_ = 0;
  bool groundTaken_ = false;
};
