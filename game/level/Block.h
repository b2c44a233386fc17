#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/ComponentFields.h"
#include "engine/assets/Prefab.h"
#include "engine/audio/AudioClip.h"
#include "engine/math/Vec.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/level/CheckPlayer.h"
#include "game/level/Item.h"

/// A block the hero bumps from below (through its detector, CheckPlayer). A bump makes its parts
/// jump and its check zone hurt what stands on it; a block with an item releases it (one per bump
/// while `timeItem` runs, then it shows its used look); an empty block bumped once by a big hero or
/// the mount breaks at its next empty bump. Its own box is the solid body; child 0 is the visible
/// body (hidden while `invisible`), child 1 the used look.
class Block final : public engine::Component {
 public:
  /// The visible parts that jump when bumped (objects with a picture each).
  std::vector<engine::Ref<engine::GameObject>> sprite;
  std::shared_ptr<const engine::AudioClip> audioBreak;
  std::shared_ptr<const engine::AudioClip> audioNotBreak;
  /// Optional: the break animation's skeleton (shown when it breaks).
  engine::Ref<engine::SkeletonAnimation> skeleton;
  /// Break with `skeleton` playing `nameAnimBreak` instead of hiding the parts.
  bool isSkeletonBreak = false;
  /// Hidden and not solid until bumped.
  bool invisible = false;
  Item item = Item::Null;
  /// Seconds after the first item during which bumps keep yielding items.
  float timeItem = 0;
  /// Local position the parts jump to.
  engine::Vec3 finish{0, 0.3f, 0};
  /// Seconds of the jump up (the way back takes half).
  float timeMove = 0.1f;
  engine::Ref<::CheckPlayer> checkPlayer;
  /// Switched on while the parts jump up; its layer decides which enemies it hurts.
  engine::Ref<engine::GameObject> checkEnemy;
  /// Templates indexed by Item value; an empty entry yields nothing.
  std::vector<std::shared_ptr<const engine::Prefab>> ITEM;
  /// Pooled debris shown where the block breaks without a skeleton (optional).
  std::shared_ptr<const engine::Prefab> effectBreak;
  std::string nameAnimBreak = "break";

  /// State.
  std::shared_ptr<const engine::Prefab> itemBorn;
  bool isFixer = false;
  bool isGrow = false;
  bool startBornCoin = false;
  float timeBorn = 0;

  /// The detector's action: the reaction to a bump by `body`.
  void CheckPlayer(engine::Rigidbody2D& body);
  /// The bump: the parts jump and the check zone is live meanwhile.
  void Move();
  /// Releases itemBorn (and uses the block up once timeItem has passed).
  void BornCoin();

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  QR_FIELDS(Block, sprite, audioBreak, audioNotBreak, skeleton, isSkeletonBreak, invisible, item, timeItem, finish,
            timeMove, checkPlayer, checkEnemy, ITEM, effectBreak, nameAnimBreak)

 private:
  void Break(engine::Rigidbody2D& body);
  void BreakWithSkeleton();
  void HideParts();
  void SetDetectorBox(bool enabled);
  void SetChildActive(std::size_t index, bool active);
  static void StopRising(engine::Rigidbody2D& body);

  engine::Ref<engine::BoxCollider2D> box_;
  std::vector<engine::Vec3> rest_;
};
