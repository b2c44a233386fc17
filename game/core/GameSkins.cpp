/*
 * Keeps the player's skin choices in SavedProgress, saving after each change, and turns skin ids
 * into skeleton skins. Ownership is one comma-delimited text; a trial skin is a separate key whose
 * presence makes TakeSkinForMapLoad prefer it to the equipped skin. Showing a skin goes from id to
 * table row to name, and then through SkinSkeletonLookup.
 */
#include "game/core/GameSkins.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/app/World.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "game/core/GameManager.h"
#include "game/core/ManagerPanels.h"
#include "game/core/SavedProgress.h"
#include "game/core/SkinSkeletonLookup.h"

namespace {

// The commas on both sides keep skin 2 from being found inside ",12,".
std::string Listed(int idSkin) { return "," + std::to_string(idSkin) + ","; }

}  // namespace

GameManager& GameSkins::manager() { return static_cast<GameManager&>(*this); }

void GameSkins::OnManagerAwake() {
  // idSkinInGame is static and would carry over into the next world; the flag keeps repeated
  // Awakes from adding the hook again.
  static bool resetHookInstalled = false;
  if (!resetHookInstalled) {
    resetHookInstalled = true;
    engine::World::AddResetHook([] { idSkinInGame = 0; });
  }
}

const std::vector<DataSkin>& GameSkins::GetDataSkin() { return manager().DataTables().dataSkin; }

bool GameSkins::IsOnwedSkin(int idSkin) {
  for (const DataSkin& row : GetDataSkin()) {
    if (row.idSkin != idSkin) continue;
    if (row.typeOfSkin == TypeOfSkin::Premium || row.typeOfSkin == TypeOfSkin::UnlockByMoney) return true;
    break;
  }
  // Reached by rows of other types and by ids without a row: the saved text alone decides for
  // them.
  return SavedProgress::Get(StoreKeys::KEY_DATA_ID_SKIN_OWN).find(Listed(idSkin)) != std::string::npos;
}

void GameSkins::OwnedSkin(int idSkin) {
  if (IsOnwedSkin(idSkin)) return;
  // Only a trailing comma is added, so the stored text must already end with one: ",0," plus skin
  // 7 becomes ",0,7,".
  SavedProgress::Set(StoreKeys::KEY_DATA_ID_SKIN_OWN,
                     SavedProgress::Get(StoreKeys::KEY_DATA_ID_SKIN_OWN) + std::to_string(idSkin) + ",");
  SavedProgress::Save();
  SetCurrentSkinEquip(idSkin);
  if (ManagerPanels* panels = ManagerPanels::Current()) {
    panels->OpenYouGotNewSkin(idSkin);
  } else {
    engine::Log::Warning("OwnedSkin: no panel manager to announce skin " + std::to_string(idSkin));
  }
}

void GameSkins::SetCurrentSkinEquip(int idSkin) {
  SavedProgress::Set(StoreKeys::KEY_DATA_ID_CURRENT_SKIN, idSkin);
  SavedProgress::Save();
}

int GameSkins::GetCurrentSkinEquip() const { return SavedProgress::Get(StoreKeys::KEY_DATA_ID_CURRENT_SKIN); }

void GameSkins::SetTrySkin(int idSKin) {
  SavedProgress::Set(StoreKeys::KEY_DATA_ID_TRY_SKIN, idSKin);
  SavedProgress::Save();
}

int GameSkins::GetIDTrySkin() const { return SavedProgress::Get(StoreKeys::KEY_DATA_ID_TRY_SKIN); }

// Saved at once, so a trial used by a map load stays used after a crash.
void GameSkins::RemoveTrySkin() {
  SavedProgress::Delete(StoreKeys::KEY_DATA_ID_TRY_SKIN.name);
  SavedProgress::Save();
}

int GameSkins::TakeSkinForMapLoad() {
  if (SavedProgress::Has(StoreKeys::KEY_DATA_ID_TRY_SKIN.name)) {
    // The id must be read before RemoveTrySkin deletes its key.
    idSkinInGame = GetIDTrySkin();
    RemoveTrySkin();
  } else {
    idSkinInGame = GetCurrentSkinEquip();
  }
  return idSkinInGame;
}

std::string GameSkins::GetSkinByResource(int idSKin) {
  const std::vector<DataSkin>& skins = GetDataSkin();
  if (skins.empty()) return std::string(nameDataSkinDefault);
  // The id is used as a row position, not matched against the rows' idSkin. With 10 rows, 9 gives
  // row 9, while 10 and -1 give row 0.
  const bool inTable = idSKin >= 0 && static_cast<std::size_t>(idSKin) < skins.size();
  return skins[inTable ? static_cast<std::size_t>(idSKin) : 0].nameSkinData;
}

int GameSkins::GetRandomSkinNotYetUnlock() {
  std::vector<int> notOwned;
  for (const DataSkin& row : GetDataSkin()) {
    if (!IsOnwedSkin(row.idSkin)) notOwned.push_back(row.idSkin);
  }
  if (notOwned.empty()) return -1;
  // Relies on Range excluding its upper bound: three candidates give index 0, 1 or 2.
  return notOwned[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(notOwned.size())))];
}

void GameSkins::ChangeSkinGraphic(int idSkin, engine::SkeletonGraphic& skeGame) { ChangeSkin(idSkin, skeGame); }

void GameSkins::ChangeSkinAnimation(int idSkin, engine::SkeletonAnimation& skeGame) { ChangeSkin(idSkin, skeGame); }

void GameSkins::ChangeSkin(int idSkin, engine::SkeletonView& view) {
  SkinSkeletonLookup::ChangeSkin(view, GetSkinByResource(idSkin));
}

void GameSkins::SetTrySkinInGame(int idSkin, engine::SkeletonAnimation& heroSkeleton) {
  if (idSkin == -1) return;
  // Copied into its own string before the skin change, because the rebuild may drop the animation
  // state.
  const std::string playing(heroSkeleton.AnimationName());
  ChangeSkinAnimation(idSkin, heroSkeleton);
  if (!playing.empty() && heroSkeleton.state() != nullptr) heroSkeleton.state()->SetAnimation(0, playing, true);
}
