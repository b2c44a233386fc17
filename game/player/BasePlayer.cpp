/*
 * Turns held controls into velocity changes on the body, and probes the world for ground, walls
 * and a blocked muzzle. The direction operations record the held side in moveInput, while Move,
 * PlayerStopMove and Jump write the velocity and leave it alone when rb is empty. Move reads
 * isGround and currentStart, so both must be up to date before it runs.
 */
#include "game/player/BasePlayer.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Clock.h"
#include "game/core/AudioQuimo.h"
#include "game/player/HearthInPlayer.h"
#include "game/player/PlayerServices.h"

using engine::Vec2;

void BasePlayer::Awake() {
  hearth_ = gameObject().GetComponentInChildren<HearthInPlayer>(true);
}

void BasePlayer::OnApplicationPause(bool paused) {
  if (!paused) return;
  UpdateMovementUp(+1);
  UpdateMovementUp(-1);
}

void BasePlayer::SetCloud(RideableCloud* cloud, engine::Component* owner) {
  // Both are set or both cleared: cloud() tests the owner's Ref before handing out the raw
  // pointer, which cannot tell by itself that the cloud is gone.
  cloud_ = owner != nullptr ? cloud : nullptr;
  cloudOwner_ = cloud_ != nullptr ? owner : nullptr;
}

engine::Vec2 BasePlayer::Position() const { return transform().position().xy(); }

void BasePlayer::PlayAudioQuimo(std::shared_ptr<const engine::AudioClip> AudioQuimo::*clip) {
  if (audioQuimo) PlayerServices::Current().PlayAudioClipQuimo((audioQuimo.Get()->*clip).get());
}

void BasePlayer::UpdateMovementRight() {
  UpdateMovementUp(-1);
  moveInput = +1;
  if (!isDie && !isRunActionWin) Face(+1);
}

void BasePlayer::UpdateMovementLeft() {
  UpdateMovementUp(+1);
  moveInput = -1;
  if (!isDie && !isRunActionWin) Face(-1);
}

void BasePlayer::UpdateMovementUp(int direction) {
  // With left pressed, then right, a late release of left finds moveInput at +1 and changes
  // nothing.
  if (moveInput != direction) return;
  moveInput = 0;
  moveStopTime = 0;
  if (RideableCloud* ridden = cloud()) ridden->SetStopTime(0);
}

void BasePlayer::NotJumpping() {
  jumpInput = false;
  canJump = true;
}

void BasePlayer::Face(int direction) {
  const engine::Quat facing =
      direction < 0 ? engine::Quat::AngleAxis(180, engine::Vec3::Up()) : engine::Quat::Identity();
  transform().SetRotation(facing);
  if (hearth_) hearth_->SetRotationHeart(transform().rotation());
  if (RideableCloud* ridden = cloud()) ridden->SetRotation(facing);
}

void BasePlayer::Shooting() {
  if (isDie) return;
  if (box && PointShoot) {
    const Vec2 from = Position() + box->offset();
    const Vec2 toMuzzle = PointShoot->transform().position().xy() - from;
    const float distance = toMuzzle.Magnitude();
    // The muzzle sits inside a wall: a shot there would start in the wall.
    if (distance > 1e-5f && engine::Physics2D::Raycast(from, toMuzzle / distance, distance, layerJump)) return;
  }
  if (powerup->fireFlower || powerup->iceFlower || powerup->dino) {
    Shoot();
    return;
  }
  // The callback holds a Ref instead of a bare this, so a body destroyed before it runs is
  // skipped.
  PlayerServices::Current().UseCoinShot([self = engine::Ref<BasePlayer>(this)] {
    if (self) self->Shoot();
  });
}

void BasePlayer::Move(int input) {
  isWall = false;
  if (!isGround) {
    isWall = static_cast<bool>(
        engine::Physics2D::Raycast(Position(), Vec2(static_cast<float>(input), 0), sizeCheckMove, layerJump));
  }
  if (!rb) return;
  Vec2 velocity = rb->velocity();
  const float cap = currentStart->maxVelocity;
  const bool underCap = -cap < velocity.x && velocity.x < cap;
  // At or over the cap only input against the motion passes: with cap 6 and velocity 8, -1 brakes
  // and +1 is ignored.
  if (!underCap && !(velocity.x * static_cast<float>(input) < 0)) return;
  if (isWall) return;
  // With cap 6, scaleSpeed 1 and moveTime 0.5 this adds 12 units per second each second, or 0.2 in
  // a frame of 1/60 s.
  velocity.x += cap * currentStart->scaleSpeed / moveTime * engine::Time::deltaTime() * static_cast<float>(input);
  rb->SetVelocity(velocity);
}

void BasePlayer::PlayerStopMove() {
  if (!rb) return;
  Vec2 velocity = rb->velocity();
  // The factor compounds over calls: a constant 0.5 takes 6 to 3, then to 1.5.
  velocity.x *= velocityMove.Evaluate(moveStopTime / moveTime);
  rb->SetVelocity(velocity);
}

void BasePlayer::Jump(float forceUp) {
  timeJump = 0;
  if (!rb) return;
  float vx = rb->velocity().x;
  if (moveInput == 0) {
    const float cap = groundStart.maxVelocity;
    vx *= velocityJumpX.Evaluate(engine::Mathf::Clamp01(cap > 0 ? std::fabs(vx) / cap : 0.0f));
  }
  // The body takes its rotation from the transform at the next step; nothing to re-apply here.
  rb->SetVelocity({vx, forceUp});
}

bool BasePlayer::CheckGrounded() {
  Vec2 size = sizecheckGround;
  // At scale 1.3 a probe of 0.6 by 0.1 becomes 0.78 by 0.13.
  if (powerup->growUp) size *= scale.z;
  const Vec2 origin = checkGroundPoint ? checkGroundPoint->transform().position().xy() : Position();
  hit = engine::Physics2D::BoxCast(origin, size, 0, Vec2::Down(), 0.1f, layerJump);
  if (!hit) return false;
  const engine::GameObject* other = hit.gameObject();
  // A refused pipe still stays in hit, so read hit as ground only when this returns true.
  return other == nullptr || !other->CompareTag("Pipe") || gameObject().CompareTag("Enemy");
}

void BasePlayer::CheckLayer() { gameObject().SetLayer(VelocityY() > 0.01f ? 9 : 3); }

void BasePlayer::PlayerElastic() {
  if (rb) rb->SetVelocity({0, forceElasticUp});
  PlayerServices::Current().ShakeCameraType1();
}
