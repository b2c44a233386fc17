/*
 * Holds the storage of the broadcast channels and empties them when a world ends. The constant at
 * the bottom registers Reset as a world hook while the program's statics are initialised, so no
 * caller has to arrange it. The channels themselves live for the whole run; only their
 * subscriptions go, and objects of the next world must subscribe again.
 */
#include "game/core/RxManager.h"

#include "engine/app/World.h"

// Constant-initialised, so a channel is usable from any static initialiser, in field order.
constinit engine::Subject<CheckPoint1*> RxManager::AddCheckPoint;
// Carries a pointer to a class that is only declared here, so a handler that uses the object must
// include its definition.
constinit engine::Subject<PreloadCheckpoint*> RxManager::AddPreLoadCheckPoint;
constinit engine::Subject<int> RxManager::CollectStarInGame;
constinit engine::Subject<bool> RxManager::BonusScoreInCurrentMap;
constinit engine::Subject<bool> RxManager::audioSnapOnOff;
constinit engine::Subject<const engine::AudioClip*> RxManager::playAudioE;
// PlayAudioClick publishes true here at each button click.
constinit engine::Subject<bool> RxManager::audioClick;
constinit engine::Subject<TypeOfPowerUpBullet> RxManager::PowerFlower;
constinit engine::Subject<bool> RxManager::EndPowerBullet;
constinit engine::Subject<bool> RxManager::ResetUIGameplay;
constinit engine::Subject<bool> RxManager::SetActiveButtonDown;
constinit engine::Subject<int> RxManager::CountDownTimePlayGame;
constinit engine::Subject<bool> RxManager::EffectWinGame;
constinit engine::Subject<engine::GameObject*> RxManager::AddObjectInCheckPoint;
constinit engine::Subject<bool> RxManager::CanFreeGiftInShop;
constinit engine::Subject<SkinChildInShop*> RxManager::EquipOtherSkinInShop;
constinit engine::Subject<int> RxManager::SetHearthChange;
constinit engine::Subject<int> RxManager::GetAdsInGiftCard;
constinit engine::Subject<int> RxManager::ClaimRewardMilestone;
constinit engine::Subject<bool> RxManager::CheckShowIconNotiSpin;
// Carries the text by value type, unlike the pointer channels, so a publisher hands over a string
// rather than an object to look up.
constinit engine::Subject<std::string> RxManager::ActionNotice;
constinit engine::Subject<bool> RxManager::TriggerIceBoss2;
constinit engine::Subject<bool> RxManager::RespawnIceBoss2;
constinit engine::Subject<bool> RxManager::GetIndexPosPlayerInBoss3;
constinit engine::Subject<bool> RxManager::SteamSandUp;
constinit engine::Subject<bool> RxManager::GroundBoss3Up;
constinit engine::Subject<bool> RxManager::SetNotiGroundBoss3;

// Names each channel by hand, in field order. A channel added to the class needs its own line here
// too, or its handlers would stay subscribed into the next world and could be called after their
// objects are gone.
void RxManager::Reset() {
  AddCheckPoint.Clear();
  AddPreLoadCheckPoint.Clear();
  CollectStarInGame.Clear();
  BonusScoreInCurrentMap.Clear();
  audioSnapOnOff.Clear();
  playAudioE.Clear();
  audioClick.Clear();
  PowerFlower.Clear();
  EndPowerBullet.Clear();
  ResetUIGameplay.Clear();
  SetActiveButtonDown.Clear();
  CountDownTimePlayGame.Clear();
  EffectWinGame.Clear();
  AddObjectInCheckPoint.Clear();
  CanFreeGiftInShop.Clear();
  EquipOtherSkinInShop.Clear();
  SetHearthChange.Clear();
  GetAdsInGiftCard.Clear();
  ClaimRewardMilestone.Clear();
  CheckShowIconNotiSpin.Clear();
  ActionNotice.Clear();
  TriggerIceBoss2.Clear();
  RespawnIceBoss2.Clear();
  GetIndexPosPlayerInBoss3.Clear();
  SteamSandUp.Clear();
  GroundBoss3Up.Clear();
  SetNotiGroundBoss3.Clear();
}

namespace {
// Whole-run subscriptions (the HUD's) end with the world too: the next world builds a new HUD.
[[maybe_unused]] const bool kResetInstalled = (engine::World::AddResetHook(&RxManager::Reset), true);
}  // namespace
