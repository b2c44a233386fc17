#pragma once
#include <cstdint>
#include <memory>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/ComponentFields.h"
#include "engine/assets/Prefab.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/level/defs/BoxColliderDef.h"

/// The physical frame of every hostile creature, bosses included: hit points, the patrol box
/// worked out from where it was placed, a ground probe and two wall probes, and facing. The
/// enemy's position is its feet. Units: world units, seconds.
class BaseEnemy : public engine::Component {
 public:
  /// The art: animation tracks, time scale, colour; its object carries the skeleton's renderer.
  engine::Ref<engine::SkeletonAnimation> skeleton;
  std::shared_ptr<const engine::AudioClip> audioEnemyDie;
  /// Pooled, spawned where it dies.
  std::shared_ptr<const engine::Prefab> effectDie;
  /// A hero contact comes from above when the hero trigger's y minus the enemy's y exceeds this.
  float heightDetectDie = 0.8f;
  int hpEnemy = 1;
  int maxHP = 0;
  /// Its own body, found when it is created.
  engine::Ref<engine::Rigidbody2D> rigid2D;
  float sizecheckGround = 0.15f;
  engine::LayerMask layerMove = engine::LayerBit(6);
  float sizeCheckImpact = 0.45f;
  engine::LayerMask layerImpact = engine::LayerBit(6);
  /// Patrol bounds, worked out when it is created.
  float posXLeft = 0;
  float posXRight = 0;
  float posYDown = 0;
  float posYUp = 0;
  /// The unturned art faces right.
  bool isFirstViewRight = true;
  bool isVertical = false;
  /// Cannot be stomped: touching it hurts the hero (an immortal hero still kills it).
  bool cantDieHeight = false;
  /// Fire and ice shots on its body leave it unharmed.
  bool isCantDieByFireBullet = false;
  /// Optional: a box whose horizontal offset follows the facing.
  engine::Ref<BoxColliderDef> box;
  float startOffsetBoxX = 0;
  /// Width (and height) of the patrol box.
  float sizeMove = 4;
  /// Units per second.
  float velocityX = 1;
  float velocityY = 1;
  /// Direction of travel; vertical movers read it as moving up.
  bool isMoveRight = false;
  engine::RaycastHit2D hit;
  engine::RaycastHit2D hitImpactRight;
  engine::RaycastHit2D hitImpactLeft;

  int GetHP() const { return hpEnemy; }
  void SetHP(int hp) { hpEnemy = hp; }
  int GetMaxHP() const { return maxHP; }
  /// Only the size: the bounds stay as they were worked out.
  void SetSizeMove(float size) { sizeMove = size; }
  /// A ray from the feet straight down, `sizecheckGround` long, against layerMove.
  bool IsOnGrounded();
  /// A ray towards +x (-x) from 1 unit above the feet, then from 0.1 above them, each
  /// `sizeCheckImpact` long, against layerImpact.
  bool IsImpactRight();
  bool IsImpactLeft();
  /// Turns the art (and `box`) to the direction of travel.
  void SwitchView();

  void Awake() override;
  void OnDisable() override;

  QR_FIELDS(BaseEnemy, skeleton, audioEnemyDie, effectDie, heightDetectDie, hpEnemy, sizecheckGround, layerMove,
            sizeCheckImpact, layerImpact, isFirstViewRight, isVertical, cantDieHeight, isCantDieByFireBullet, box,
            sizeMove, velocityX, velocityY, isMoveRight)

 protected:
  BaseEnemy() = default;
  float VelocityXSign() const { return isMoveRight ? 1.0f : -1.0f; }

 private:
  bool Impact(float direction, engine::RaycastHit2D& result) const;

  /// Where and in which frame the ground probe last ran: asked again before anything has moved,
  /// it answers from `hit` (a family asks after its movement step; casts are not free).
  engine::Vec2 groundProbeAt_;
  std::uint64_t groundProbeFrame_ = UINT64_MAX;
};
