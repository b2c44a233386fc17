#pragma once
#include <memory>
#include <string_view>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/ComponentFields.h"
#include "engine/assets/Prefab.h"
#include "engine/math/Vec.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/tween/Tween.h"
#include "game/core/SessionHero.h"
#include "game/player/BasePlayer.h"

/// The hero. On top of the shared movement (BasePlayer) it runs the frame update (probe, layer,
/// animation choice, gravity, held controls), swimming with its box swap, its own shot, the kick
/// overlay and the end-of-map run; and its body: small and big, blink, timed immortality, hit
/// resolution, death and the decision four seconds later, reset at respawn, pipe hooks, the head
/// probe, skins and small effects.
///
/// Animations: track 0 the body motion, track 1 a colour overlay, track 3 the kick. Requests to the
/// managers go through PlayerServices; the session reaches the hero as its SessionHero (registered
/// while the hero lives). Delayed work is bound to the hero's object: it does not run once that
/// object is gone.
class PlayerController final : public BasePlayer, public SessionHero {
 public:
  // Tuning values and references, then state.
  /// The shot Shoot fires: fireBall, or iceBall while holding the ice flower.
  std::shared_ptr<const engine::Prefab> Bullet;
  std::shared_ptr<const engine::Prefab> fireBall;
  std::shared_ptr<const engine::Prefab> iceBall;
  StatPlayer waterStart{3, 1};
  /// Vertical velocity of a swim stroke.
  float forceUpPlayerInWater = 4;
  float linearDragInWater = 3;
  /// Seconds after entering water before strokes are allowed.
  float timeInWater = 0.3f;
  /// The swappable body box (the same box as `box` unless the template says otherwise).
  engine::Ref<engine::BoxCollider2D> boxCollider;
  /// Standing body box, captured at creation.
  engine::Vec2 sizeIdle;
  engine::Vec2 offsetIdle;
  float edgeRadiusIdle = 0;
  /// Swimming body box.
  engine::Vec2 sizeSwim{0.8f, 0.5f};
  engine::Vec2 offsetSwim{0, 0.35f};
  float edgeRadiusSwim = 0.05f;
  /// The damage trigger's box.
  engine::Ref<engine::BoxCollider2D> boxTrigger;
  /// Standing trigger box, captured at creation.
  engine::Vec2 sizeTriggerIdle;
  engine::Vec2 offsetTriggerIdle;
  /// Swimming trigger box.
  engine::Vec2 sizeTriggerSwim{0.8f, 0.5f};
  engine::Vec2 offsetTriggerSwim{0, 0.35f};
  float gravityScaleInWater = 0.5f;
  bool isUnderWater = false;
  /// Bubble effect shown in water.
  engine::Ref<engine::GameObject> effectBubble;
  /// Where the hero runs to after the end of the map (set by the end-of-map trigger).
  engine::Ref<engine::GameObject> casterPoint;
  float gravityScaleWin = 0.3f;
  /// Seconds of the run to the castle.
  float timeMoveToCaster = 2;
  /// Seconds between landing at the pole and running.
  float timeWin = 0.5f;
  bool canSwim = false;
  /// Body drag out of water, captured at creation.
  float linearDragInAir = 0;
  /// The shrink blink runs: hits are ignored.
  bool isStateSwitchScaleBody = false;

  using BasePlayer::Jump;
  /// The held jump, every frame while held: a ground jump once per press, else a swim stroke.
  void Jump();
  /// Fires Bullet from the muzzle (not while winning).
  void Shoot() override;
  /// The kick overlay on track 3, cleared when it completes.
  void PlayerKick();
  /// The end of the map: hold the pole, then run to casterPoint.
  void PlayerWin();
  void WinRun();
  /// Swaps the body and trigger boxes to the swimming (true) or standing (false) set.
  void CollisionWater(bool swim);
  void CanSwim() { canSwim = true; }

  // Body (power states, damage, death).
  void PlayerGrowUp();
  void PlayerGrowDown();
  void ActiveIceFlower(bool on);
  /// "default" once on track 1, then the track fades to empty over 0.1 s.
  void AnimTrack1();
  /// Magnet circle radius 5 when on, 0.8 when off.
  void ActiveMagnet(bool on);
  /// Immortal for `seconds` of game time, with the "invulnerable" overlay on `skeleton`.
  void PlayerImmortal(float seconds, engine::SkeletonAnimation& skeleton);
  /// A hurting hit, in order: ignored during the shrink blink; leaves a cloud; big shrinks; small dies.
  void PlayerDie();
  /// Death, then four seconds later: a heart, a free respawn in the first section, or the revive offer.
  void QuimoDie();
  /// Back to a fresh small hero (respawn and map load). A death decision still pending never runs
  /// and its input-blocking overlay comes down.
  void Reset() override;
  void SetGoPipe();
  void SetOutPipe();
  /// The box of the brick over the head's left top corner, else the right one; none when clear.
  engine::BoxCollider2D* GetCurrentBrick();
  void PlatformNull() { platform.Reset(); }
  /// The map-load skin: a pending trial skin (used up), else the equipped one.
  void SetSkin() override;
  void TrySkin(int id);
  void ShowEffectGrounding();
  void ShowEffectEarPowerUp();
  void ShowEffectBubble();

  // What the session asks of the hero.
  engine::GameObject& HeroObject() override { return gameObject(); }
  void SetNoDie(bool noDie) override { powerup->noDie = noDie; }
  StockDropHero StockDropState() override;
  /// The flag: run to `runToPoint` after holding the pole.
  void ReachFlag(engine::GameObject* runToPoint, float flagX) override;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerStay2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

  // Animation helpers (track 0), safe without a skeleton.
  bool IsPlaying(std::string_view name) const;
  void Play(std::string_view name, bool loop);

  QR_FIELDS_EXTEND(PlayerController, BasePlayer, fireBall, iceBall, waterStart, forceUpPlayerInWater,
                   linearDragInWater, timeInWater, boxCollider, sizeSwim, offsetSwim, edgeRadiusSwim, boxTrigger,
                   sizeTriggerSwim, offsetTriggerSwim, gravityScaleInWater, effectBubble, casterPoint, gravityScaleWin,
                   timeMoveToCaster, timeWin)

 private:
  static constexpr int kWaterLayer = 4;

  void FrameUpdate(float dt);
  void WinSteps();
  void PlayerMove(int input);
  void MoveBubble(int point);
  /// Plays one of the two variants: the second when a uniform integer in 0..99 is at most 50.
  void PlayEither(std::string_view first, std::string_view second);
  bool IsPlayingAny(std::initializer_list<std::string_view> names) const;
  void StartBlink();
  engine::Routine Blink();
  void ScaleTo(engine::Vec3 target);
  void DecideAfterDeath(unsigned life);
  /// On the skeleton's renderer, and with `directChildren` on each direct child's renderer too.
  void SetSortingLayer(const char* layer, bool directChildren);
  engine::Renderer* SkeletonRenderer() const;
  engine::GameObject* EffectPoint(std::size_t index) const;
  /// A pooled copy of effect template `prefab` at effect point `point`; nullptr when unset.
  engine::GameObject* SpawnEffect(std::size_t prefab, std::size_t point, bool rotated);
  engine::Routine InvisibleEffect(engine::Ref<engine::GameObject> effectObject, float seconds);

  engine::RoutineHandle blink_;
  engine::Tween scaleTween_;
  /// Moves on at every Reset, so a death decision from an earlier life never runs.
  unsigned life_ = 0;
  bool deathPending_ = false;
};
