#pragma once
#include <cstdint>
#include <memory>

#include "engine/assets/ComponentFields.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Ref.h"
#include "game/enemies/BaseEnemy.h"
#include "game/enemies/StateEnemy.h"

class TriggerInPlayer;

/// The base of every common enemy. It runs the shared life: the movement steps the families call,
/// the contact rules (the standard trigger rule, body contacts with shots and sliding blocks,
/// touching the hero), freezing and the frozen block's whole life, and both deaths. A family adds
/// only what differs: its frame (ActiveUpdate, not run while dying or frozen), its start, and,
/// where its rules deviate, the stomp hooks or its own trigger handler.
///
/// Layers it relies on: 10 the hero's damage trigger, 13 a sliding ice block or kicked shell,
/// 14 an enemy at rest (a frozen one thaws only there), 16 player shots and kill zones, 4 water,
/// 19 the dead.
class Enemy : public BaseEnemy {
 public:
  StateEnemy stateEnemy = StateEnemy::Move;
  /// Lives in water: water does not kill it and a frozen one weighs 9.
  bool isUnderWater = false;
  /// Speed of its ice block after a kick.
  float velocityInIce = 7;
  /// Seconds a freeze lasts before it may thaw.
  float timeInIce = 3;
  /// Shown while frozen; without one the enemy cannot be frozen.
  engine::Ref<engine::GameObject> ice;
  std::shared_ptr<const engine::AudioClip> audioFreezeEnemy;
  std::shared_ptr<const engine::AudioClip> audioFreezeEnemyBreak;
  /// State.
  float timeIce = 0;
  /// The last nonzero vertical speed seen while frozen (never reset).
  float lastVelocityY = 0;
  /// The state to go back to on thawing.
  StateEnemy state = StateEnemy::Move;

  // Movement steps, once per frame each.
  void MoveEvenlyHorizontal();
  void MoveEventlyVertical();
  void FreeMoveHorizontal();

  /// The knocked-off death: hop up and fall through the level, gone after 3 seconds.
  virtual void EffectDieMove();
  /// The falling-away death: sink 15 units, gone after 3 seconds.
  void EffectDieFly();
  /// Dying, or done with: no rule touches it any more.
  virtual bool IsDead() const { return stateEnemy == StateEnemy::Die; }

  /// One frame of the frozen block (Update runs it instead of the family's frame).
  void UpdateIce();
  /// The frozen block's rule for the hero's trigger.
  void IceTriggerEnter2D(engine::Collider2D& other);
  /// The standard trigger rule (the frozen block's rule while frozen).
  void StandardContactRule(engine::Collider2D& other);

  void Update() override;
  /// The standard rule; families whose rules differ override this.
  void OnTriggerEnter2D(engine::Collider2D& other) override { StandardContactRule(other); }
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnCollisionStay2D(const engine::Collision2D& collision) override;

  QR_FIELDS_EXTEND(Enemy, BaseEnemy, stateEnemy, isUnderWater, velocityInIce, timeInIce, ice, audioFreezeEnemy,
                   audioFreezeEnemyBreak)

 protected:
  Enemy() = default;
  /// The family's frame, while neither dying nor frozen.
  virtual void ActiveUpdate() {}
  /// Whether a hero above may stomp it.
  virtual bool CanBeStomped() const { return !cantDieHeight; }
  /// A stomp by the hero whose trigger is `hero`: he bounces and the enemy is knocked off.
  virtual void Stomped(TriggerInPlayer& hero);

  /// Frozen in an ice block: stops its art, keeps its tweens paused, falls as a dynamic body.
  void Freeze();
  /// Back to the saved state once the freeze has run out at rest.
  void Thaw();
  /// The ice block breaks and the enemy dies with it.
  void Shatter();
  /// The hero trigger's height over the feet exceeds heightDetectDie.
  bool IsAbove(const engine::GameObject& heroTrigger) const;
  /// Plays `name` on track 0 of the skeleton, if it has one.
  void PlayAnimation(const char* name, bool loop);
  void ShowIce(bool shown);
  void SetSkeletonTimeScale(float scale);
  /// The death's common end: sound, effect, score, removal 3 seconds later.
  void FinishDeath();
  /// Marks the start of a death: its layer is kept for contacts of the same frame.
  void BeginDeath();

 private:
  /// The layer `other` had when this frame's contacts were found: an enemy killed by an earlier
  /// handler of the same contact (a kicked block shattering on its victim) has already changed
  /// layer, and its victim must still see what hit it.
  static int ContactLayer(const engine::GameObject& other);

  int layerAtDeath_ = 0;
  std::uint64_t deathFrame_ = UINT64_MAX;
};
