// PlayerController: the body (power states, blink, immortality, hits, death, reset, pipes, head
// probe, skins, effects).
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "game/core/RxManager.h"
#include "game/core/SmartPool.h"
#include "game/core/AudioQuimo.h"
#include "game/player/HeroAnimations.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerServices.h"
#include "game/player/TriggerInPlayer.h"

using namespace HeroAnimations;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kMagnetRadiusOn = 5;
constexpr float kMagnetRadiusOff = 0.8f;
constexpr float kOverlayFade = 0.1f;
constexpr float kBlinkStep = 0.1f;
// Changes 0 to 9 come at 0.1 s, 0.2 s and so on up to 1.0 s, so a blink lasts about one second.
// The even count makes the last change an opaque one.
constexpr int kBlinkChanges = 10;
constexpr float kDeathRise = 2;
constexpr float kDeathRiseTime = 0.5f;
constexpr float kDeathHang = 1;
// Counted from the moment of death. The rise (0.5 s) and the hang (1 s) end at 1.5 s, which leaves
// 2.5 s of falling before the decision.
constexpr float kDeathDecision = 4;
constexpr float kEffectLife = 1;
constexpr float kHeadProbeLength = 2;
constexpr int kLayerAlive = 3;
constexpr int kLayerDead = 19;

// Lets a one-shot overlay play to its end, then mixes the track out to empty so that it stops
// covering the body animation. The view is held as a Ref and tested again, since it may be gone
// when the animation completes.
void FadeOverlayAfter(engine::TrackEntry* entry, engine::Ref<engine::SkeletonAnimation> view) {
  if (entry == nullptr) return;
  entry->OnComplete([view] {
    if (view && view->state() != nullptr) view->state()->SetEmptyAnimation(kTrackOverlay, kOverlayFade);
  });
}

}  // namespace

// Growing while already big does nothing, so neither the blink nor the burst repeats. The flag is
// raised at once, while the size itself takes timeScale to arrive.
void PlayerController::PlayerGrowUp() {
  if (powerup->growUp) return;
  ScaleTo(scale);
  powerup->growUp = true;
  StartBlink();
  SpawnEffect(2, 4, false);
}

// Takes ice, fire, magnet and size away together and announces the lost bullet through RxManager.
// noDie and dino stay as they are.
void PlayerController::PlayerGrowDown() {
  ActiveIceFlower(false);
  Bullet = fireBall;
  PlayAudioQuimo(&AudioQuimo::audioHurt);
  powerup->fireFlower = false;
  RxManager::PowerFlower.OnNext(TypeOfPowerUpBullet::Fire);
  RxManager::EndPowerBullet.OnNext(false);
  ActiveMagnet(false);
  ScaleTo(Vec3::One());
  powerup->growUp = false;
  // Makes PlayerDie ignore further hits. Blink lowers it again, so it must be paired with
  // StartBlink or the hero would stay unhurt by them.
  isStateSwitchScaleBody = true;
  StartBlink();
}

void PlayerController::ScaleTo(Vec3 target) {
  // Only the newest size change may drive the scale; two at once would fight over it.
  scaleTween_.Kill();
  scaleTween_ = engine::Tweens::Scale(transform(), target, timeScale);
}

void PlayerController::StartBlink() {
  // A new blink replaces a running one, so an older blink cannot end the shrink's safe second early.
  StopCoroutine(blink_);
  blink_ = StartCoroutine(Blink());
}

// Even counts hide the skeleton and odd counts show it. The wait before the loop delays the first
// change by one step.
engine::Routine PlayerController::Blink() {
  const engine::Color transparent(1, 1, 1, 0);
  const engine::Color opaque(1, 1, 1, 1);
  int count = 0;
  co_await engine::WaitForSeconds{kBlinkStep};
  while (count < kBlinkChanges) {
    if (animation) animation->SetColor(count % 2 == 0 ? transparent : opaque);
    ++count;
    // No wait follows the tenth change, so the flag below falls in the same step as that change.
    if (count < kBlinkChanges) co_await engine::WaitForSeconds{kBlinkStep};
  }
  isStateSwitchScaleBody = false;
  if (animation) animation->SetColor(opaque);
}

void PlayerController::ActiveIceFlower(bool on) {
  // The invulnerable loop plays on this same overlay track, so it is left running while the hero
  // is immortal. Only the flag changes then, and the end of the immortality reads it to choose the
  // next overlay.
  if (!powerup->noDie) AnimTrack1();
  powerup->iceFlower = on;
}

// Replaces whatever loops on the overlay track with a single pass of kDefault, which then fades
// out.
void PlayerController::AnimTrack1() {
  engine::AnimationState* state = animation ? animation->state() : nullptr;
  if (state == nullptr) return;
  FadeOverlayAfter(state->SetAnimation(kTrackOverlay, kDefault, false), animation);
}

// The trigger works in both states and only its reach changes, from 0.8 to 5 and back. The flag
// follows even when there is no trigger or circle to resize.
void PlayerController::ActiveMagnet(bool on) {
  if (magnetTrigger) {
    if (auto* circle = magnetTrigger->GetComponent<engine::CircleCollider2D>()) {
      circle->SetRadius(on ? kMagnetRadiusOn : kMagnetRadiusOff);
    }
  }
  powerup->magnet = on;
}

void PlayerController::PlayerImmortal(float seconds, engine::SkeletonAnimation& skeleton) {
  if (skeleton.state() != nullptr) skeleton.state()->SetAnimation(kTrackOverlay, kInvulnerable, true);
  powerup->noDie = true;
  // Each pick-up schedules its own end: the earliest one still pending ends the immortality.
  PlayerServices::Current().DelayByTime(
      seconds,
      [self = engine::Ref<PlayerController>(this), view = engine::Ref<engine::SkeletonAnimation>(&skeleton)] {
        // Both Refs are checked because the hero or the skeleton may be destroyed before the delay
        // ends.
        if (!self) return;
        if (view && view->state() != nullptr) {
          // The ice flag is read when the immortality ends, not when it starts, so ice gained or
          // lost in between is shown correctly.
          if (self->powerup->iceFlower) {
            view->state()->SetAnimation(kTrackOverlay, kIce, true);
          } else {
            FadeOverlayAfter(view->state()->SetAnimation(kTrackOverlay, kDefault, false), view);
          }
        }
        // Winning keeps the hero immune until the next reset, whatever pick-up ends meanwhile.
        if (!self->isRunActionWin) self->powerup->noDie = false;
      },
      gameObject());
}

// A hit has three results: ignored during the shrink, a shrink for a big hero, death for any
// other. noDie is not tested here, so a caller that respects immortality has to ask first, as
// TriggerInPlayer does for its hurt layer.
void PlayerController::PlayerDie() {
  if (isStateSwitchScaleBody) return;
  if (RideableCloud* ridden = cloud()) ridden->DontRide();
  // The actual size decides, not powerup->growUp. The test is for equality with the full grown
  // scale that PlayerGrowUp aims at.
  if (transform().localScale() == scale) {
    PlayerGrowDown();
  } else {
    QuimoDie();
  }
}

// Kills at any size, without asking for immortality or the shrink's pause. It takes the hero out
// of play, runs the rise and fall, and leaves the outcome to DecideAfterDeath.
void PlayerController::QuimoDie() {
  if (RideableCloud* ridden = cloud()) ridden->DontRide();
  isDie = true;
  ActiveMagnet(false);
  AnimTrack1();
  // Cleared directly, because ActiveIceFlower would skip the overlay while immortal and restart it
  // otherwise. AnimTrack1 has just ended it in either case.
  powerup->iceFlower = false;

  // With the trigger object off, no new contact can hit the dying hero. Reset turns it on again.
  if (triggerInPlayer) triggerInPlayer->gameObject().SetActive(false);
  Play(kDie, false);
  SetSortingLayer("Die", false);
  gameObject().SetLayer(kLayerDead);

  PlayerServices& services = PlayerServices::Current();
  services.UnTargetCamera(false);

  if (rb) {
    // Leftover velocity would still move a kinematic body, and gravity would pull a dynamic one,
    // so both are removed before the tween takes over the position.
    rb->SetVelocity({});
    rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
  }
  engine::Tweens::Sequence()
      .Append(engine::Tweens::MoveBy(transform(), Vec3(0, kDeathRise, 0), kDeathRiseTime))
      .AppendInterval(kDeathHang)
      .AppendCallback([self = engine::Ref<PlayerController>(this)] {
        // Dynamic again with normal gravity, the body drops from the top of the rise.
        if (!self || !self->rb) return;
        self->rb->SetGravityScale(self->gravityScaleOnGround);
        self->rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
      });

  PlayAudioQuimo(&AudioQuimo::audioDie);
  services.SetActiveInvisiblePanel(true);
  deathPending_ = true;
  // The life number is captured by value. If the hero dies in life 3 and Reset runs within the
  // four seconds, life_ is 4 when the callback comes and DecideAfterDeath(3) returns without
  // acting.
  services.DelayByTime(
      kDeathDecision,
      [self = engine::Ref<PlayerController>(this), life = life_] {
        if (self) self->DecideAfterDeath(life);
      },
      gameObject());
}

void PlayerController::DecideAfterDeath(unsigned life) {
  // A reset since this death (respawn, a map loaded meanwhile) has already settled it.
  if (life != life_ || !deathPending_) return;
  // Lowered before any respawn, so a Reset that the respawn brings finds nothing pending and
  // leaves the panel alone.
  deathPending_ = false;
  PlayerServices& services = PlayerServices::Current();
  services.SetActiveInvisiblePanel(false);
  // A stocked heart pays for the respawn. With none left, the first checkpoint section still
  // respawns for free, and only after that comes the revive offer.
  if (services.GetHearthOwn() >= 1) {
    services.PlayerReSpawn();
    RxManager::SetHearthChange.OnNext(-1);
  } else if (services.IsInFirstCheckpointSection()) {
    services.PlayerReSpawn();
  } else {
    services.OfferRevive();
  }
}

// Returns the hero to a small, powerless, living state from any point of a death, win, pipe or
// blink. What those paths switch off or change has to be restored here, so a new side effect there
// needs a matching line.
void PlayerController::Reset() {
  // A size change or win run still under way would otherwise keep moving the hero after the reset.
  engine::Tweens::Kill(&transform());
  scaleTween_ = {};
  // The mount must be dealt with before the record is wiped below, since dino is what tells that
  // there is one.
  if (powerup->dino) {
    if (engine::GameObject* above = gameObject().parent()) {
      if (auto* mount = above->GetComponentInParent<BasePlayer>(true)) mount->DinoDie();
    }
  }
  if (deathPending_) {
    // The pending decision of the death being undone will not run: lower its overlay now.
    deathPending_ = false;
    PlayerServices::Current().SetActiveInvisiblePanel(false);
  }
  // Makes the callback of any earlier death stale, because it carries the old number.
  ++life_;

  isDie = false;
  isRunActionWin = false;
  isInPipe = false;
  *powerup = Powerup{};
  RxManager::PowerFlower.OnNext(TypeOfPowerUpBullet::Fire);
  RxManager::EndPowerBullet.OnNext(false);

  // Set directly rather than through ScaleTo, so the hero is small at once and no new tween
  // starts.
  transform().SetLocalScale(Vec3::One());
  ActiveMagnet(false);
  AnimTrack1();
  // A blink cut short would leave hits ignored and the skeleton see-through.
  StopCoroutine(blink_);
  blink_ = {};
  isStateSwitchScaleBody = false;
  if (animation) animation->SetColor(engine::Color::White());

  if (triggerInPlayer) triggerInPlayer->gameObject().SetActive(true);
  if (gamePlay) gamePlay->SetEnabled(true);
  if (rb) {
    rb->SetVelocity({});
    // A reset during the death rise would otherwise keep the body kinematic for good.
    rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
    // Undoes the win's own gravity scale, and the next line undoes the pipe's switched-off
    // simulation.
    rb->SetGravityScale(gravityScaleOnGround);
    rb->SetSimulated(true);
  }
  if (animation) animation->gameObject().SetActive(true);
  timeJump = 0;
  moveInput = 0;
  jumpInput = false;
  isGround = false;
  currentStart = &jumpStart;

  SetSortingLayer("Player", false);
  gameObject().SetLayer(kLayerAlive);
  Play(kDefault, false);
  Bullet = fireBall;
  transform().SetRotation(engine::Quat::Identity());
}

// isDie is raised here without a death: no decision is scheduled, and SetOutPipe lowers it again.
// Simulation is off so that physics does not act on the body inside the pipe.
void PlayerController::SetGoPipe() {
  isInPipe = true;
  isDie = true;
  if (rb) rb->SetSimulated(false);
  if (gamePlay) gamePlay->SetEnabled(false);
  SetSortingLayer("Tutorial", true);
  PlayAudioQuimo(&AudioQuimo::audioGetInPipe);
}

void PlayerController::SetOutPipe() {
  isInPipe = false;
  isDie = false;
  if (boxCollider) boxCollider->SetEnabled(true);
  if (rb) rb->SetSimulated(true);
  if (gamePlay) gamePlay->SetEnabled(true);
  SetSortingLayer("Player", true);
  // Only a held left (-1) turns him left. With no direction held (0) he comes out facing right.
  transform().SetRotation(moveInput == -1 ? engine::Quat::AngleAxis(180, Vec3::Up()) : engine::Quat::Identity());
}

engine::Renderer* PlayerController::SkeletonRenderer() const {
  return animation ? animation->gameObject().GetComponent<engine::Renderer>() : nullptr;
}

// Covers the skeleton and, on request, the direct children that have a renderer. Deeper
// descendants keep their layer.
void PlayerController::SetSortingLayer(const char* layer, bool directChildren) {
  if (engine::Renderer* skeleton = SkeletonRenderer()) skeleton->SetSortingLayerName(layer);
  if (!directChildren) return;
  for (engine::GameObject* child : gameObject().children()) {
    if (auto* renderer = child->GetComponent<engine::Renderer>()) renderer->SetSortingLayerName(layer);
  }
}

// Finds the brick above the head with two upward rays from the outer edges of the box, rounded
// edge included. With a box 1 wide and 2 high, an edge radius of 0.1 and no offset, a hero at (0,
// 0) probes from (-0.6, 1) and then (0.6, 1). The left ray wins when both would hit, and a hit on
// a collider that is not a box gives nullptr.
engine::BoxCollider2D* PlayerController::GetCurrentBrick() {
  if (platform) return platform->GetComponent<engine::BoxCollider2D>();
  if (!box) return nullptr;
  const Vec2 position = transform().position().xy();
  const Vec2 size = box->size();
  const float x0 = position.x + box->offset().x;
  const float top = position.y + box->offset().y + size.y / 2;
  const float reach = size.x / 2 + box->edgeRadius();
  engine::RaycastHit2D brick =
      engine::Physics2D::Raycast({x0 - reach, top}, Vec2::Up(), kHeadProbeLength, layerCheckBrick);
  if (!brick) brick = engine::Physics2D::Raycast({x0 + reach, top}, Vec2::Up(), kHeadProbeLength, layerCheckBrick);
  if (!brick) return nullptr;
  // Every brick the same bump reaches this frame gets this answer; the next frame forgets it.
  platform = brick.gameObject();
  PlayerServices::Current().DelayOneframe([self = engine::Ref<PlayerController>(this)] {
    if (self) self->PlatformNull();
  });
  return dynamic_cast<engine::BoxCollider2D*>(brick.collider);
}

void PlayerController::SetSkin() {
  PlayerServices& services = PlayerServices::Current();
  // Taken before the skeleton is checked, so a pending trial skin is used up even when there is
  // nothing to dress.
  const int id = services.TakeSkinForMapLoad();
  if (animation) services.ChangeSkinAnimation(id, *animation);
}

// An id of -1 means no skin to try and leaves the current one on.
void PlayerController::TrySkin(int id) {
  if (id != -1 && animation) PlayerServices::Current().ChangeSkinAnimation(id, *animation);
}

void PlayerController::ShowEffectGrounding() {
  if (engine::GameObject* dust = SpawnEffect(0, 0, true)) {
    // As a sibling of the hero, the dust is not dragged along by his own movement.
    dust->SetParent(gameObject().parent());
    StartCoroutine(InvisibleEffect(dust, kEffectLife));
  }
}

void PlayerController::ShowEffectEarPowerUp() {
  if (engine::GameObject* burst = SpawnEffect(1, 1, true)) StartCoroutine(InvisibleEffect(burst, kEffectLife));
}

// Unlike the other effects this one is not pooled: the object at point 5 is simply switched on.
void PlayerController::ShowEffectBubble() {
  if (engine::GameObject* bubble = EffectPoint(5)) bubble->SetActive(true);
}

// Gives nullptr for an index out of range, an empty slot or a missing pool, so callers must test
// the result before using it. A missing point falls back to the hero's own position.
engine::GameObject* PlayerController::SpawnEffect(std::size_t prefab, std::size_t point, bool rotated) {
  if (prefab >= effect.size() || !effect[prefab] || !SmartPool::Instance()) return nullptr;
  const engine::GameObject* at = EffectPoint(point);
  const engine::Transform& place = at != nullptr ? at->transform() : transform();
  return SmartPool::Instance()->Spawn(effect[prefab], place.position(),
                                      rotated ? place.rotation() : engine::Quat::Identity());
}

// The Ref is taken by value so that the coroutine keeps its own across the wait. Object and pool
// are checked afterwards because either may be gone by then.
engine::Routine PlayerController::InvisibleEffect(engine::Ref<engine::GameObject> effectObject, float seconds) {
  co_await engine::WaitForSeconds{seconds};
  if (effectObject && SmartPool::HasInstance()) SmartPool::Instance()->Despawn(*effectObject);
}
