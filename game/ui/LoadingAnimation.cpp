/*
 * Plays the loading screen as one timed sequence: the hero runs, jumps and lands while callbacks
 * on the same timeline change the panel's animation, open the transition and end the loading. Each
 * enabling builds the sequence anew, and disabling kills it.
 */
#include "game/ui/LoadingAnimation.h"

#include "engine/tween/Tweens.h"
#include "game/ui/LoadingPanel.h"

using engine::Ease;
using engine::Tweens;

void LoadingAnimation::OnEnable() {
  if (!panel) panel = gameObject().GetComponent<LoadingPanel>();
  play_.Kill();
  engine::Sequence sequence = Tweens::Sequence();
  if (hero) {
    engine::Transform& body = hero->transform();
    // The ground height is read only once. A run stopped in mid-jump leaves the hero raised, and a
    // fresh reading would take that height for the ground.
    if (!groundTaken_) {
      groundY_ = body.localPosition().y;
      groundTaken_ = true;
    }
    body.SetLocalPosition({runFromX, groundY_, body.localPosition().z});
    // Rise and fall meet at timeJumpDown, and their lengths are differences of the marks, so
    // moving a mark leaves no gap.
    sequence.Insert(0, Tweens::LocalMoveX(body, runToX, timeEndLoading).SetEase(Ease::Linear))
        .Insert(timeJumpUp, Tweens::LocalMoveY(body, groundY_ + jumpHeight, timeJumpDown - timeJumpUp))
        .Insert(timeJumpDown, Tweens::LocalMoveY(body, groundY_, timeLand - timeJumpDown).SetEase(Ease::InQuad));
  }
  engine::Ref<LoadingPanel> target = panel;
  play_ = sequence.InsertCallback(0, [target] { if (target) target->SetAnimRun(); })
              .InsertCallback(timeJumpUp, [target] { if (target) target->SetAnimJumpUp(); })
              .InsertCallback(timeJumpDown, [target] { if (target) target->SetAnimJumpDown(); })
              .InsertCallback(timeLand, [target] { if (target) target->SetAnimRun(); })
              .InsertCallback(timeOpenTransition, [target] { if (target) target->OpenTransitionPanel(); })
              .InsertCallback(timeEndLoading, [target] { if (target) target->EndLoading(); })
              .SetUpdate(true)
              .SetTarget(this);
}

void LoadingAnimation::OnDisable() { play_.Kill(); }
