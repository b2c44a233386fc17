// PlayerController: the end-of-map run, from the flag pole to the castle point.
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/player/HeroAnimations.h"
#include "game/player/PlayerController.h"
#include "game/player/TriggerInPlayer.h"

using namespace HeroAnimations;

// Starts the slide down the pole: speed is cleared and gravityScaleWin alone pulls him down. The
// flag also keeps a pending immortality end from clearing noDie.
void PlayerController::PlayerWin() {
  isRunActionWin = true;
  Play(kHug, false);
  if (gamePlay) gamePlay->SetEnabled(false);
  if (rb) {
    rb->SetVelocity({});
    rb->SetGravityScale(gravityScaleWin);
  }
  powerup->noDie = true;
  if (triggerInPlayer) triggerInPlayer->gameObject().SetActive(false);
}

void PlayerController::ReachFlag(engine::GameObject* runToPoint, float flagX) {
  casterPoint = runToPoint;
  // Riding, the mount plays its own win at the flag and then hands over to PlayerWin.
  if (powerup->dino) {
    if (engine::GameObject* above = gameObject().parent()) {
      if (auto* mount = above->GetComponentInParent<BasePlayer>(true)) {
        mount->DinoWin(flagX);
        return;
      }
    }
  }
  PlayerWin();
}

// The playing animation serves as the state: hug, idle, run, final pose. Each branch replaces the
// animation it tested for, so repeated calls on the ground schedule WinRun only once.
void PlayerController::WinSteps() {
  isGround = CheckGrounded();
  if (isGround && IsPlaying(kHug)) {
    Play(kIdle, true);
    Invoke(timeWin, [self = engine::Ref<PlayerController>(this)] {
      if (self) self->WinRun();
    });
  }
  // The exact comparison relies on the run tween ending on the very x that WinRun read, so the
  // point must stay still during the run.
  if (casterPoint && transform().position().x == casterPoint->transform().position().x && IsPlaying(kRun)) {
    Play(kWinEndGame, false);
    if (animation && animation->state() != nullptr) animation->state()->AddAnimation(kTrackBody, kWin, true);
  }
}

void PlayerController::WinRun() {
  if (casterPoint) {
    engine::Tweens::MoveX(transform(), casterPoint->transform().position().x, timeMoveToCaster)
        .SetEase(engine::Ease::Linear);
  }
  Play(kRun, true);
  CollisionWater(false);
}
