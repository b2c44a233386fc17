/*
 * Keeps the player's balances and per-map results, going through SavedProgress for whatever must
 * outlast the run. Coins, spins and stocks are read from the store on each use, while the stars,
 * score and coins of the current map live in fields until they are zeroed for the next map.
 * Changes reach the screen through registered coin labels or RxManager events, sent after the new
 * value is in place. ResetCountersInMap has to name a map before star or score records can be
 * written.
 */
#include "game/core/GameEconomy.h"

#include <string>

#include "engine/app/World.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/core/AddClamped.h"
#include "game/core/BonusScoreText.h"
#include "game/core/GameManager.h"
#include "game/core/ManagerPanels.h"
#include "game/core/RxManager.h"
#include "game/core/SavedProgress.h"
#include "game/core/SmartPool.h"

namespace {

constexpr const char* kNotEnoughCoin = "Not enough coin !";

// The number is a change, not a new total: -1 on a stock of 3 stores 2.
template <class Key>
void AddToSaved(const Key& key, int number) {
  SavedProgress::Set(key, AddClamped(SavedProgress::Get(key), number));
  SavedProgress::Save();
}

}  // namespace

GameManager& GameEconomy::manager() { return static_cast<GameManager&>(*this); }

void GameEconomy::OnManagerAwake() {
  // coinCountInMap is static and outlives any one manager, so the world reset has to clear it. The
  // flag keeps a second manager from adding the hook again.
  static bool resetHookInstalled = false;
  if (!resetHookInstalled) {
    resetHookInstalled = true;
    engine::World::AddResetHook([] { coinCountInMap = 0; });
  }
}

DataManager& GameEconomy::DataTables() {
  // Whatever is found or created is kept in dataManager, so later calls skip the search and the
  // returned reference always has an object behind it.
  if (!dataManager) dataManager = engine::Scene::Current().FindObjectOfType<DataManager>(true);
  if (!dataManager) dataManager = &manager().gameObject().AddComponent<DataManager>();
  return *dataManager;
}

// Coins.

int GameEconomy::Money() const { return SavedProgress::Get(StoreKeys::MONEY_IN_GAME); }

void GameEconomy::SetMoney(int value) {
  WriteMoney(value);
  SavedProgress::Save();
}

// Updates the store and the labels but does not save; a caller other than SetMoney must see to the
// save itself.
void GameEconomy::WriteMoney(int value) {
  SavedProgress::Set(StoreKeys::MONEY_IN_GAME, value);
  RedrawCoinLabels();
}

// Raises both the balance and the map's count. Spending lowers only the balance: from 50 coins and
// a count of 5, adding 10 gives 60 and 15, and paying 20 then leaves 40 and 15.
void GameEconomy::AddCoin(int value) {
  SetMoney(AddClamped(Money(), value));
  coinCountInMap = AddClamped(coinCountInMap, value);
}

void GameEconomy::UseMoneyFor(Action callback, int numberMoney) {
  if (Money() < numberMoney) {
    PublishNotice(kNotEnoughCoin);
    if (ManagerPanels* panels = ManagerPanels::Current()) {
      panels->OpenShop();
    } else {
      engine::Log::Warning("UseMoneyFor: no panel manager to open the shop");
    }
    return;
  }
  // Payment is stored before the callback runs, so the callback sees the reduced balance. A
  // balance equal to the price is enough and leaves 0. When coins are short the callback is
  // dropped, not kept for after the shop.
  SetMoney(Money() - numberMoney);
  if (callback) callback();
}

void GameEconomy::UseCoinShot(Action callback) {
  const int price = GameManager::COIN_SHOT.Get();
  if (Money() < price) {
    PublishNotice(kNotEnoughCoin);
    return;
  }
  SetMoney(Money() - price);
  if (callback) callback();
}

void GameEconomy::RegisterCoinLabel(CoinLabel& label) {
  // Removing the label first keeps it in the list once and moves it to the end: with A and B
  // listed, registering A again gives B, A, and A becomes the reward target.
  UnregisterCoinLabel(label);
  listButtonMoney.emplace_back(label);
}

void GameEconomy::UnregisterCoinLabel(CoinLabel& label) {
  // Also clears out entries whose label no longer exists.
  std::erase_if(listButtonMoney, [&](const engine::Ref<CoinLabel>& entry) { return !entry || entry == &label; });
}

void GameEconomy::RedrawCoinLabels() {
  // Goes by index and reads the size on each pass, so a label registered during a Redraw cannot
  // invalidate the loop.
  for (std::size_t i = 0; i < listButtonMoney.size(); ++i) {
    if (CoinLabel* label = listButtonMoney[i].Get()) label->Redraw();
  }
}

// Searches from the newest entry back, skipping labels that are gone; null means there is nowhere
// to fly a reward to.
CoinLabel* GameEconomy::LastCoinLabel() {
  for (auto it = listButtonMoney.rbegin(); it != listButtonMoney.rend(); ++it) {
    if (CoinLabel* label = it->Get()) return label;
  }
  return nullptr;
}

void GameEconomy::PublishNotice(const char* text) { RxManager::ActionNotice.OnNext(text); }

// Spins.

int GameEconomy::Spin() const { return SavedProgress::Get(StoreKeys::SPIN_IN_GAME); }

void GameEconomy::SetSpin(int value) {
  SavedProgress::Set(StoreKeys::SPIN_IN_GAME, value);
  SavedProgress::Save();
}

void GameEconomy::AddSpin(int value) { SetSpin(AddClamped(Spin(), value)); }

const std::vector<DataSpin>& GameEconomy::GetDataSpin() { return DataTables().dataSpin; }

const std::vector<DataRewardMileStoneSpin>& GameEconomy::GetDataRewardMiletoneSpin() {
  return DataTables().dataRewardMileStoneSpin;
}

bool GameEconomy::CheckCanFreeSpin() {
  const TextKey& key = StoreKeys::KEY_FREE_SPIN_DAILY_QUIMO;
  if (!SavedProgress::Has(key.name)) return true;
  const std::string stored = SavedProgress::Get(key);
  const std::optional<DateValue> last = DateValue::Parse(stored);
  if (!last) {
    // Only ClaimFreeSpin writes this key; a damaged value must not lock the free spin for good.
    engine::Log::Warning("CheckCanFreeSpin: the stored free-spin time \"" + stored + "\" is not a date; a free spin is due");
    return true;
  }
  // Set only when a readable time is stored; the early returns above leave nextDay as it was. The
  // comparison includes the due moment: with a claim at 10:00 and a 6-hour interval, the spin is
  // free from 16:00 exactly.
  nextDay = last->AddHours(GameManager::TIME_FREE_SPIN.Get());
  return nextDay <= DateValue::Now();
}

void GameEconomy::ClaimFreeSpin() {
  if (!CheckCanFreeSpin()) return;
  // The wait counts from the claim, not from when the spin fell due, so a late claim moves the
  // next one back. Only the time is recorded; no spin is added here.
  SavedProgress::Set(StoreKeys::KEY_FREE_SPIN_DAILY_QUIMO, DateValue::Now().ToText());
  SavedProgress::Save();
}

DateValue GameEconomy::GetCurrentNextTimeFreeSpin() const {
  const std::optional<DateValue> last = DateValue::Parse(SavedProgress::Get(StoreKeys::KEY_FREE_SPIN_DAILY_QUIMO));
  // Now is the fallback for text that holds no date; a due time already past is returned
  // unchanged.
  return last ? last->AddHours(GameManager::TIME_FREE_SPIN.Get()) : DateValue::Now();
}

// Stars and score.

void GameEconomy::ResetCountersInMap(int map) {
  mapOfCounters_ = map;
  starInCurrentMap = 0;
  scoreInCurrentMap = 0;
  coinCountInMap = 0;
  // Published once all three counters are zero, so a listener that reads another counter does not
  // see the last map's value.
  UpdateStarInUI();
  UpdateScoreInUI();
}

void GameEconomy::SetStarInCurrentMap() {
  starInCurrentMap = AddClamped(starInCurrentMap, 1);
  UpdateStarInUI();
}

void GameEconomy::UpdateStarInUI() { RxManager::CollectStarInGame.OnNext(starInCurrentMap); }

bool GameEconomy::HasMapForRecords(const char* operation) const {
  // Map numbers start at 1; the initial 0 means no map yet.
  if (mapOfCounters_ >= 1) return true;
  engine::Log::Warning(std::string(operation) + ": no map has been loaded; nothing saved");
  return false;
}

int GameEconomy::SaveDataStarInCurrentMap() {
  if (!HasMapForRecords("SaveDataStarInCurrentMap")) return starInCurrentMap;
  SavedProgress::Set(StoreKeys::KEY_DATA_STAR_IN_MAP, mapOfCounters_, starInCurrentMap);
  SavedProgress::Save();
  return starInCurrentMap;
}

int GameEconomy::GetDataStarInMap(int idMap) const { return SavedProgress::Get(StoreKeys::KEY_DATA_STAR_IN_MAP, idMap); }

int GameEconomy::GetDataStarInCurrentPageSelectLevel(int idFirstMap, int numberLevelInPage) const {
  int total = 0;
  // Covers consecutive map numbers: a first map of 11 with 10 levels sums maps 11 to 20. A count
  // of 0 gives 0.
  for (int i = 0; i < numberLevelInPage; ++i) total = AddClamped(total, GetDataStarInMap(idFirstMap + i));
  return total;
}

void GameEconomy::SpawnScoreInMap(TypeOfBonusScore type, engine::Vec3 position) {
  const int points = DataTables().GetScoreByType(type);
  // The template, the pool, the spawned object and its BonusScoreText are all needed; if one is
  // absent, display ends up null and the points take the direct path below.
  engine::GameObject* text = textBonusScore && SmartPool::Instance() != nullptr
                                 ? SmartPool::Instance()->Spawn(textBonusScore, position)
                                 : nullptr;
  BonusScoreText* display = text != nullptr ? text->GetComponent<BonusScoreText>() : nullptr;
  if (display == nullptr) {
    // Without its floating text the points would never arrive: count them at once.
    engine::Log::Warning("SpawnScoreInMap: no floating score text; the points are added at once");
    SetScoreInCurrentMap(points);
    return;
  }
  display->SetScoreCurrent(points);
}

void GameEconomy::SetScoreInCurrentMap(int bonusScore) {
  scoreInCurrentMap = AddClamped(scoreInCurrentMap, bonusScore);
  UpdateScoreInUI();
}

// The event carries a flag rather than the score, so scoreInCurrentMap must be updated before this
// call.
void GameEconomy::UpdateScoreInUI() { RxManager::BonusScoreInCurrentMap.OnNext(true); }

int GameEconomy::CheckAndSaveDataScore() {
  if (!HasMapForRecords("CheckAndSaveDataScore")) return scoreInCurrentMap;
  const int best = GetDataScoreInMap(mapOfCounters_);
  // A tie writes nothing: with a best of 500, a run of 500 returns 500 without a save, while 620
  // is stored and returned.
  if (best >= scoreInCurrentMap) return best;
  SavedProgress::Set(StoreKeys::KEY_DATA_SCORE_IN_MAP, mapOfCounters_, scoreInCurrentMap);
  SavedProgress::Save();
  return scoreInCurrentMap;
}

int GameEconomy::GetDataScoreInMap(int idMap) const {
  return SavedProgress::Get(StoreKeys::KEY_DATA_SCORE_IN_MAP, idMap);
}

// Power-up stocks.

int GameEconomy::GetGrowOwn() const { return SavedProgress::Get(StoreKeys::GROW_OWN); }
int GameEconomy::GetFireFllowerOwn() const { return SavedProgress::Get(StoreKeys::FIRE_FLLOWER_OWN); }
int GameEconomy::GetHearthOwn() const { return SavedProgress::Get(StoreKeys::HEARTH_OWN); }
void GameEconomy::SetGrowOwn(int number) { AddToSaved(StoreKeys::GROW_OWN, number); }
void GameEconomy::SetFireFllowerOwn(int number) { AddToSaved(StoreKeys::FIRE_FLLOWER_OWN, number); }

void GameEconomy::SetHearthOwn(int number) { AddToSaved(StoreKeys::HEARTH_OWN, number); }

StockDrop GameEconomy::SpawnPowerUpWhenStartMap(const StockDropHero& hero) {
  if (hero.noDie || hero.dino || hero.iceFlower) return StockDrop::None;
  const auto drop = [&](const std::shared_ptr<const engine::Prefab>& item, const char* name) {
    SmartPool* pool = SmartPool::Instance();
    if (pool != nullptr && item && pool->Spawn(item, hero.position) != nullptr) return true;
    // The stock stays: nothing reached the hero.
    engine::Log::Error(std::string("SpawnPowerUpWhenStartMap: no ") + name + " item to drop");
    return false;
  };
  if (GetFireFllowerOwn() > 0 && !hero.fireFlower) {
    // A failed fire flower drop ends the attempt without trying the grow item. The stock is
    // reduced only after the item has spawned, so a failure costs the player nothing.
    if (!drop(itemFireFlower, "fire flower")) return StockDrop::None;
    SetFireFllowerOwn(-1);
    return StockDrop::FireFlower;
  }
  // Reached when no fire flower is stocked or the hero already has that power. With 1 fire flower
  // and 2 grows stocked, a hero with the fire flower but not grown gets a grow, leaving 1 of each.
  if (GetGrowOwn() > 0 && !hero.growUp) {
    if (!drop(itemGrow, "grow")) return StockDrop::None;
    SetGrowOwn(-1);
    return StockDrop::Grow;
  }
  return StockDrop::None;
}
