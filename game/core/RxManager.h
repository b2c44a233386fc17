#pragma once
#include <string>

#include "engine/rx/Subject.h"
#include "game/player/TypeOfPowerUpBullet.h"

namespace engine {
class AudioClip;
class GameObject;
}  // namespace engine
class CheckPoint1;
class PreloadCheckpoint;
class SkinChildInShop;

/// The game's broadcast channels: gameplay objects, managers and panels talk through these without
/// holding references to one another. Each is a hot synchronous subject (engine::Subject): handlers
/// run in subscription order before OnNext returns, and nothing is replayed. Components tie their
/// subscriptions to themselves with AddTo(*this); the channels are emptied between worlds.
class RxManager {
 public:
  RxManager() = delete;

  static engine::Subject<CheckPoint1*> AddCheckPoint;
  static engine::Subject<PreloadCheckpoint*> AddPreLoadCheckPoint;
  /// Stars collected in this map.
  static engine::Subject<int> CollectStarInGame;
  /// Always true: the score changed.
  static engine::Subject<bool> BonusScoreInCurrentMap;
  static engine::Subject<bool> audioSnapOnOff;
  static engine::Subject<const engine::AudioClip*> playAudioE;
  static engine::Subject<bool> audioClick;
  /// Always followed by EndPowerBullet.
  static engine::Subject<TypeOfPowerUpBullet> PowerFlower;
  /// True while the hero holds a shot power.
  static engine::Subject<bool> EndPowerBullet;
  /// Always true: the hero respawned.
  static engine::Subject<bool> ResetUIGameplay;
  static engine::Subject<bool> SetActiveButtonDown;
  /// Seconds left.
  static engine::Subject<int> CountDownTimePlayGame;
  static engine::Subject<bool> EffectWinGame;
  static engine::Subject<engine::GameObject*> AddObjectInCheckPoint;
  static engine::Subject<bool> CanFreeGiftInShop;
  static engine::Subject<SkinChildInShop*> EquipOtherSkinInShop;
  /// Change in hearts (+1 or -1).
  static engine::Subject<int> SetHearthChange;
  /// Change in the stored ad count.
  static engine::Subject<int> GetAdsInGiftCard;
  /// Milestone id.
  static engine::Subject<int> ClaimRewardMilestone;
  static engine::Subject<bool> CheckShowIconNotiSpin;
  static engine::Subject<std::string> ActionNotice;
  static engine::Subject<bool> TriggerIceBoss2;
  static engine::Subject<bool> RespawnIceBoss2;
  static engine::Subject<bool> GetIndexPosPlayerInBoss3;
  static engine::Subject<bool> SteamSandUp;
  static engine::Subject<bool> GroundBoss3Up;
  static engine::Subject<bool> SetNotiGroundBoss3;

  /// Disposes every subscription of every channel; run when a world ends.
  static void Reset();
};
