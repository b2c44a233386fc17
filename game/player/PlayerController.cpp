/*
 * Turns held input, the ground probe and water contact into the hero's motion, animation and box
 * shape. Update runs FrameUpdate, which first finds the ground state, then picks animation, speed
 * set and gravity, and only after that applies movement and jump. The water triggers run outside
 * that sequence and leave isUnderWater and canSwim for it to read. A cloud, when present, takes
 * over both move and jump. CollisionWater swaps the boxes when the pose changes between swimming
 * and standing.
 */
#include "game/player/PlayerController.h"

#include "engine/math/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Clock.h"
#include "game/core/SmartPool.h"
#include "game/core/AudioQuimo.h"
#include "game/player/HeroAnimations.h"
#include "game/player/PlayerServices.h"
#include "game/player/TriggerInPlayer.h"

using namespace HeroAnimations;

void PlayerController::Awake() {
  BasePlayer::Awake();
  if (!boxCollider) boxCollider = box;
  if (boxCollider) {
    // Taken while the box still has its standing shape; CollisionWater(false) restores these
    // values after a swim, so they must be captured before the first swap.
    sizeIdle = boxCollider->size();
    offsetIdle = boxCollider->offset();
    edgeRadiusIdle = boxCollider->edgeRadius();
  }
  if (!boxTrigger && triggerInPlayer) boxTrigger = triggerInPlayer->gameObject().GetComponent<engine::BoxCollider2D>();
  if (boxTrigger) {
    sizeTriggerIdle = boxTrigger->size();
    offsetTriggerIdle = boxTrigger->offset();
  }
  canJump = true;
  timeShooting = shootTime;
  canSwim = false;
  linearDragInAir = rb ? rb->drag() : 0;
  Bullet = fireBall;
  isInPipe = false;
  MoveBubble(3);
  SessionHero::Register(*this);
}

void PlayerController::OnDestroy() { SessionHero::Unregister(*this); }

StockDropHero PlayerController::StockDropState() {
  StockDropHero state;
  state.noDie = powerup->noDie;
  state.dino = powerup->dino;
  state.iceFlower = powerup->iceFlower;
  state.fireFlower = powerup->fireFlower;
  state.growUp = powerup->growUp;
  state.position = transform().position();
  return state;
}

void PlayerController::Update() { FrameUpdate(engine::Time::deltaTime()); }

void PlayerController::FrameUpdate(float dt) {
  if (isDie) return;
  if (isRunActionWin) {
    WinSteps();
    return;
  }
  CheckLayer();
  isGround = CheckGrounded();
  timeShooting += dt;

  if (!isGround) {
    if (isUnderWater) {
      if (!IsPlayingAny({kSwimIdle, kSwimRun})) {
        MoveBubble(2);
        Play(kSwimIdle, true);
        CollisionWater(true);
      }
      currentStart = &waterStart;
    } else {
      // Zero vertical speed counts as rising: stepping off a ledge at 0 shows a jump_up variant
      // until the speed turns negative.
      if (VelocityY() < 0) {
        PlayerServices::Current().OnPlatform();
        if (!IsPlayingAny({kJumpDown, kJumpDown2})) {
          PlayEither(kJumpDown, kJumpDown2);
          CollisionWater(false);
        }
      } else if (!IsPlayingAny({kJumpUp, kJumpUp2})) {
        PlayEither(kJumpUp, kJumpUp2);
      }
      currentStart = &jumpStart;
    }
    timeJump += dt;
  } else {
    // An air or swim animation still playing on the ground marks the landing. Playing idle removes
    // that mark, so this block does not repeat on the next frame.
    if (IsPlayingAny({kJumpUp, kJumpUp2, kSwimIdle, kSwimRun, kJumpDown, kJumpDown2})) {
      if (isUnderWater) MoveBubble(3);
      Play(kIdle, true);
      CollisionWater(false);
      ShowEffectGrounding();
    }
    currentStart = &groundStart;
  }

  moveStopTime += dt;
  if (RideableCloud* ridden = cloud()) ridden->SetStopTime(moveStopTime);

  // A rising hero with jump held gets the curve's gravity for the time in the air; letting go or
  // starting to fall returns him to gravityScaleOnGround. Water overrides the curve.
  if (rb) {
    if (isGround) {
      rb->SetGravityScale(isUnderWater ? gravityScaleInWater : gravityScaleOnGround);
    } else if (isUnderWater) {
      rb->SetGravityScale(gravityScaleInWater);
    } else if (jumpInput && VelocityY() > 0) {
      rb->SetGravityScale(velocityHighJump.Evaluate(timeJump));
    } else {
      rb->SetGravityScale(gravityScaleOnGround);
    }
    // Only rightward speed is clamped here; Move never pushes past the cap in either direction.
    if (VelocityX() > currentStart->maxVelocity) rb->SetVelocity({currentStart->maxVelocity, VelocityY()});
  }

  if (moveInput != 0) {
    PlayerMove(moveInput);
  } else if (isGround) {
    if (IsPlaying(kRun)) {
      Play(kIdle, true);
      CollisionWater(false);
    }
    PlayerStopMove();
  } else if (!isUnderWater) {
    // Air momentum stays; only a cloud slows down by itself.
    if (RideableCloud* ridden = cloud()) ridden->CloudStop();
  } else {
    if (IsPlaying(kSwimRun)) {
      MoveBubble(2);
      Play(kSwimIdle, true);
      CollisionWater(true);
    }
    PlayerStopMove();
  }

  // Comes last so that a ground jump's animation replaces a run started by PlayerMove in the same
  // frame.
  if (jumpInput) Jump();
}

void PlayerController::PlayerMove(int input) {
  if (RideableCloud* ridden = cloud()) {
    ridden->CloudMove(input);
    return;
  }
  if (isUnderWater && isGround) {
    currentStart = &groundStart;
    if (!IsPlaying(kRun)) {
      MoveBubble(3);
      Play(kRun, true);
      CollisionWater(false);
    }
  } else if (isUnderWater) {
    currentStart = &waterStart;
    if (!IsPlayingAny({kSwimRun, kSwimIdle})) {
      MoveBubble(2);
      Play(kSwimRun, true);
      CollisionWater(true);
    }
  } else if (!IsPlayingAny({kRun, kJumpUp, kJumpUp2, kJumpDown, kJumpDown2})) {
    Play(kRun, true);
    CollisionWater(false);
  }
  Move(input);
}

void PlayerController::Jump() {
  if (RideableCloud* ridden = cloud()) {
    ridden->CloudJump(moveInput);
    return;
  }
  if (isGround && canJump) {
    PlayAudioQuimo(&AudioQuimo::audioJump);
    Jump(forceUpPlayer);
    // Jump is called every frame while held; clearing this stops a second ground jump until
    // canJump is set again.
    canJump = false;
    PlayEither(kJumpUp, kJumpUp2);
    CollisionWater(false);
  } else if (isUnderWater && canSwim) {
    timeJump = 0;
    if (!IsPlaying(kSwimIdle)) {
      MoveBubble(2);
      Play(kSwimIdle, false);
      CollisionWater(true);
    }
    // Every held frame sets the stroke velocity again: holding jump keeps rising at it.
    Jump(forceUpPlayerInWater);
  }
}

void PlayerController::CollisionWater(bool swim) {
  if (!boxCollider) return;
  const engine::Vec2 offset = swim ? offsetSwim : offsetIdle;
  // The current offset tells which set is active, so a repeated call ends here. The two offsets
  // must therefore differ: if they were equal, the sizes would not be swapped either.
  if (boxCollider->offset() == offset) return;
  boxCollider->SetOffset(offset);
  boxCollider->SetSize(swim ? sizeSwim : sizeIdle);
  boxCollider->SetEdgeRadius(swim ? edgeRadiusSwim : edgeRadiusIdle);
  if (boxTrigger) {
    boxTrigger->SetOffset(swim ? offsetTriggerSwim : offsetTriggerIdle);
    boxTrigger->SetSize(swim ? sizeTriggerSwim : sizeTriggerIdle);
  }
}

void PlayerController::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.gameObject().layer() != kWaterLayer) return;
  if (effectBubble) effectBubble->SetActive(true);
  // Not cancelled by leaving the water: a quick dip still allows strokes this long after entering.
  Invoke(timeInWater, [this] { CanSwim(); });
}

void PlayerController::OnTriggerStay2D(engine::Collider2D& other) {
  if (other.gameObject().layer() != kWaterLayer) return;
  if (!isInPipe && effectBubble) effectBubble->SetActive(true);
  // Set on stay rather than on enter, so it holds again at the next stay call if one of two
  // touching water areas is left.
  isUnderWater = true;
  if (rb) rb->SetDrag(linearDragInWater);
}

void PlayerController::OnTriggerExit2D(engine::Collider2D& other) {
  if (other.gameObject().layer() != kWaterLayer) return;
  if (effectBubble) effectBubble->SetActive(false);
  isUnderWater = false;
  if (rb) rb->SetDrag(linearDragInAir);
  canSwim = false;
}

void PlayerController::Shoot() {
  if (isRunActionWin) return;
  timeShooting = 0;
  PlayAudioQuimo(&AudioQuimo::audioShoot);
  if (!Bullet || !PointShoot) return;
  SmartPool* pool = SmartPool::Instance();
  if (pool == nullptr) return;
  // PlainShot reads its flight direction from the rotation given here, so the shot leaves the way
  // the hero faces.
  engine::GameObject* shot = pool->Spawn(Bullet, PointShoot->transform().position(), transform().rotation());
  // Placed beside the hero, not under him, so later moves and turns of the hero do not carry the
  // shot along.
  if (shot != nullptr) shot->SetParent(gameObject().parent());
}

void PlayerController::PlayerKick() {
  engine::AnimationState* state = animation ? animation->state() : nullptr;
  if (state == nullptr) return;
  if (engine::TrackEntry* entry = state->SetAnimation(kTrackKick, kKickShell, false)) {
    // Holds the skeleton reference instead of this, and tests it again, because the kick may
    // complete after the view is gone.
    entry->OnComplete([view = animation] {
      if (view && view->state() != nullptr) view->state()->ClearTrack(kTrackKick);
    });
  }
}

bool PlayerController::IsPlaying(std::string_view name) const {
  return animation && animation->AnimationName() == name;
}

bool PlayerController::IsPlayingAny(std::initializer_list<std::string_view> names) const {
  if (!animation) return false;
  const std::string_view current = animation->AnimationName();
  for (std::string_view name : names) {
    if (current == name) return true;
  }
  return false;
}

void PlayerController::Play(std::string_view name, bool loop) {
  if (animation && animation->state() != nullptr) animation->state()->SetAnimation(kTrackBody, name, loop);
}

void PlayerController::PlayEither(std::string_view first, std::string_view second) {
  // Range gives 0 to 99, so 51 values pick the second name and 49 the first: 50 gives second, 51
  // gives first.
  Play(engine::Random::Range(0, 100) <= 50 ? second : first, true);
}

void PlayerController::MoveBubble(int point) {
  // A negative point becomes a huge index in the cast and fails the range check in EffectPoint, so
  // the bubble stays where it is.
  engine::GameObject* at = EffectPoint(static_cast<std::size_t>(point));
  if (!effectBubble || at == nullptr) return;
  if (effectBubble->parent() != at) effectBubble->SetParent(at, false);
  effectBubble->transform().SetLocalPosition({});
}

engine::GameObject* PlayerController::EffectPoint(std::size_t index) const {
  return index < effectPoint.size() ? effectPoint[index].Get() : nullptr;
}
