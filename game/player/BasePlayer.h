#pragma once
#include <memory>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/ComponentFields.h"
#include "engine/assets/Prefab.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vec.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/AudioQuimo.h"
#include "game/player/Powerup.h"
#include "game/player/RideableCloud.h"
#include "game/player/StatPlayer.h"

class HearthInPlayer;
class TriggerInPlayer;

/// What the hero and the mount share: held controls turned into velocity writes on the body (once
/// per frame, scaled by the frame time where it says so), the ground probe, the layer switch, the
/// jump impulse and the shoot check. The controls call the input operations on whichever body they
/// drive; presses arrive only while the controls are enabled, releases always.
class BasePlayer : public engine::Component {
 public:
  // Tuning values and references (set in the template), then state, in the game's order.
  /// The body's own sounds (jump, shot, hurt, death, pipe).
  engine::Ref<AudioQuimo> audioQuimo;
  /// The on-screen controls driving this body; they set it when they bind (GameController).
  engine::Ref<engine::Component> gamePlay;
  /// Shared with the mount while riding.
  std::shared_ptr<Powerup> powerup = std::make_shared<Powerup>();
  StatPlayer groundStart{6, 1};
  StatPlayer jumpStart{6, 1};
  /// Vertical velocity of a jump (units per second).
  float forceUpPlayer = 12;
  /// Share of the horizontal speed a jump keeps when no direction is held, by |v| / ground cap.
  engine::AnimationCurve velocityJumpX = engine::AnimationCurve::Constant(1);
  /// Size of the ground probe box (world units).
  engine::Vec2 sizecheckGround{0.6f, 0.1f};
  /// Centre of the ground probe (at the feet).
  engine::Ref<engine::GameObject> checkGroundPoint;
  engine::Ref<engine::Rigidbody2D> rb;
  engine::Ref<engine::SkeletonAnimation> animation;
  /// Length of the wall probe (world units).
  float sizeCheckMove = 0.5f;
  /// Local scale when big.
  engine::Vec3 scale{1.3f, 1.3f, 1.3f};
  /// Seconds of the grow and shrink tweens.
  float timeScale = 0.3f;
  /// Held direction: -1 left, 0 none, +1 right.
  int moveInput = 0;
  bool jumpInput = false;
  bool isGround = false;
  engine::RaycastHit2D hit;
  /// The stat set in force this frame: one of groundStart, jumpStart (or the hero's waterStart).
  const StatPlayer* currentStart = &jumpStart;
  engine::Ref<TriggerInPlayer> triggerInPlayer;
  /// What counts as ground and wall.
  engine::LayerMask layerJump = engine::LayerBit(6);
  bool isWall = false;
  /// Seconds since the last jump impulse, advanced only in the air.
  float timeJump = 0;
  /// The coin attraction circle.
  engine::Ref<engine::GameObject> magnetTrigger;
  float gravityScaleOnGround = 3;
  /// Gravity scale while jump is held and the body rises, by timeJump.
  engine::AnimationCurve velocityHighJump = engine::AnimationCurve::Constant(1);
  /// Muzzle point.
  engine::Ref<engine::GameObject> PointShoot;
  /// Minimum seconds between shots (the mount's).
  float shootTime = 0.3f;
  /// Time base of acceleration and deceleration (seconds).
  float moveTime = 0.5f;
  /// Deceleration factor by moveStopTime / moveTime.
  engine::AnimationCurve velocityMove = engine::AnimationCurve::Constant(0);
  /// [0] landing dust, [1] power-up pick-up burst, [2] grow burst; any may be none.
  std::vector<std::shared_ptr<const engine::Prefab>> effect;
  /// [0] dust, [1] pick-up burst, [2] bubble while swimming, [3] bubble on foot, [4] grow burst,
  /// [5] the bubble object ShowEffectBubble shows.
  std::vector<engine::Ref<engine::GameObject>> effectPoint;
  float timeShooting = 0;
  /// Seconds since a direction was last released or switched.
  float moveStopTime = 0;
  /// Bounce velocity after a stomp.
  float forceElasticUp = 10;
  bool canJump = true;
  /// Dead or inside a pipe: the frame update does nothing.
  bool isDie = false;
  bool isRunActionWin = false;
  bool isInPipe = false;
  /// The brick the head probe remembers for one frame.
  engine::Ref<engine::GameObject> platform;
  /// Riding a cloud (set by the cloud).
  bool isFly = false;
  /// The body box (the head probe and the shoot check measure from it).
  engine::Ref<engine::BoxCollider2D> box;
  /// What the head probe hits.
  engine::LayerMask layerCheckBrick = engine::LayerBit(6);

  /// The cloud ridden while isFly, else nullptr (also once the cloud's component is gone).
  RideableCloud* cloud() const { return isFly && cloudOwner_ ? cloud_ : nullptr; }
  /// The cloud calls this when the body mounts it (`owner` is its component) and with nullptr when
  /// the body leaves it.
  void SetCloud(RideableCloud* cloud, engine::Component* owner);

  // Input operations (called by the controls).
  void UpdateMovementRight();
  void UpdateMovementLeft();
  /// Releases direction `direction` if it is the one held.
  void UpdateMovementUp(int direction);
  void UpdateJumpping() { jumpInput = true; }
  void NotJumpping();
  /// The shoot press: refused while the muzzle is behind a wall or the body is dead; free with a
  /// shot power, else paid in coins.
  void Shooting();
  void NotShooting() {}

  // Movement operations.
  /// Accelerates towards `input` (-1 or +1) unless at the cap in that direction or against a wall in
  /// the air.
  void Move(int input);
  /// Slows down by velocityMove, every frame it is called.
  void PlayerStopMove();
  /// Jump impulse: vertical velocity `forceUp`; standing jumps keep velocityJumpX of the speed.
  void Jump(float forceUp);
  /// Box cast down from checkGroundPoint; stores `hit`. A "Pipe" counts only for a hostile mount.
  bool CheckGrounded();
  /// Layer 9 while rising faster than 0.01 units per second, else 3.
  void CheckLayer();

  /// Fires this body's shot (nothing in the base).
  virtual void Shoot() {}
  virtual bool GetIsImmortal() const { return powerup->noDie; }
  /// Bounce after a stomp.
  virtual void PlayerElastic();
  /// Mount hooks: the mount turns hostile, dies, or reaches the flag at `flagX` (and then starts
  /// its rider's win). Nothing for the hero.
  virtual void DinoIsEnemy() {}
  virtual void DinoDie() {}
  virtual void DinoWin(float /*flagX*/) {}

  void Awake() override;
  void OnApplicationPause(bool paused) override;

  QR_FIELDS(BasePlayer, audioQuimo, groundStart, jumpStart, forceUpPlayer, velocityJumpX, sizecheckGround, checkGroundPoint, rb,
            animation, sizeCheckMove, scale, timeScale, triggerInPlayer, layerJump, magnetTrigger, gravityScaleOnGround,
            velocityHighJump, PointShoot, shootTime, moveTime, velocityMove, effect, effectPoint, forceElasticUp, box,
            layerCheckBrick)

 protected:
  /// Sets the facing (identity: right, half turn about y: left) and keeps the heart label and a
  /// ridden cloud in step.
  void Face(int direction);
  float VelocityX() const { return rb ? rb->velocity().x : 0; }
  float VelocityY() const { return rb ? rb->velocity().y : 0; }
  engine::Vec2 Position() const;
  /// Plays one clip of audioQuimo on the hero's sound channel.
  void PlayAudioQuimo(std::shared_ptr<const engine::AudioClip> AudioQuimo::*clip);

 private:
  engine::Ref<HearthInPlayer> hearth_;
  RideableCloud* cloud_ = nullptr;
  engine::Ref<engine::Component> cloudOwner_;
};
