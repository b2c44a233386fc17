#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/math/Vec.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/core/CoinLabel.h"
#include "game/core/DataManager.h"
#include "game/core/DateValue.h"
#include "game/core/TypeOfBonusScore.h"
#include "game/core/TypeOfGiftSpin.h"
#include "game/core/TypeOfIconCoin.h"

class GameManager;
namespace engine {
class Transform;
}

/// The hero's powers that decide whether a stocked power-up may drop on him.
struct StockDropHero {
  bool noDie = false;
  bool dino = false;
  bool iceFlower = false;
  bool fireFlower = false;
  bool growUp = false;
  engine::Vec3 position;
};

/// What SpawnPowerUpWhenStartMap dropped.
enum class StockDrop { None, FireFlower, Grow };

/// GameManager's counters for the player: coins, spins and the free-spin clock, stars and score of
/// the map being played with their saved per-map records, and the power-up stocks carried into
/// maps. Every persistent write saves at once unless its comment says otherwise. Also runs the
/// floating reward label and drops stocked power-ups on the hero at map start.
class GameEconomy {
 public:
  using Action = std::function<void()>;

  /// The data tables; when the scene sets none, the one in the scene, else one made on this object.
  engine::Ref<DataManager> dataManager;
  /// Coin labels currently shown, in registration order (the last is the reward target).
  std::vector<engine::Ref<CoinLabel>> listButtonMoney;
  /// Templates set in the scene: the reward label, the floating score text, the stocked items.
  std::shared_ptr<const engine::Prefab> textSpawnCoin;
  std::shared_ptr<const engine::Prefab> textBonusScore;
  std::shared_ptr<const engine::Prefab> itemFireFlower;
  std::shared_ptr<const engine::Prefab> itemGrow;

  /// Coins gained since the map was loaded.
  static inline int coinCountInMap = 0;
  int starInCurrentMap = 0;
  int scoreInCurrentMap = 0;
  /// The next free-spin time found by the last CheckCanFreeSpin.
  DateValue nextDay;

  void OnManagerAwake();
  void OnManagerStart() {}
  void OnManagerUpdate() {}

  DataManager& DataTables();

  // Coins.
  int Money() const;
  /// Writes, saves and has every registered coin label redraw.
  void SetMoney(int value);
  void AddCoin(int value);
  /// Counts `value` coins into the balance over 1 second of real time (time scale ignored), then
  /// runs `callBack`. Coins gained or spent meanwhile are kept; the balance is saved at the end.
  void AddMoneyTween(int value, Action callBack = {});
  /// With fewer coins than `numberMoney`: the notice "Not enough coin !" and the shop; else pays and runs `callback`.
  void UseMoneyFor(Action callback, int numberMoney);
  /// The price of a shot without a shooting power (COIN_SHOT): with fewer coins, only the notice.
  void UseCoinShot(Action callback);
  int GetMoneyCurrent() const { return Money(); }
  void RegisterCoinLabel(CoinLabel& label);
  void UnregisterCoinLabel(CoinLabel& label);
  /// The floating "+N" label at `trans` under `parrent`: grows for 1 s, then shrinks for 1 s (all
  /// real time). A stock reward is added when the shrink ends, then `callBack` runs. Coins count up
  /// (AddMoneyTween) from when the shrink starts, or, with a coin label shown, after the label has
  /// flown to it for 1 s; `callBack` runs once, when the count-up ends.
  void CallTextAddCoin(TypeOfGiftSpin typeReward, engine::Transform* trans, engine::Transform* parrent,
                       int numberCoin, Action callBack, TypeOfIconCoin type);

  // Spins.
  int Spin() const;
  void SetSpin(int value);
  void AddSpin(int value);
  int GetSpinCurrent() const { return Spin(); }
  const std::vector<DataSpin>& GetDataSpin();
  const std::vector<DataRewardMileStoneSpin>& GetDataRewardMiletoneSpin();
  /// True when no free spin was ever claimed, or TIME_FREE_SPIN hours have passed since the last.
  bool CheckCanFreeSpin();
  /// Stores now as the last free spin, if one is due.
  void ClaimFreeSpin();
  /// When the next free spin is due (now when one is due already).
  DateValue GetCurrentNextTimeFreeSpin() const;

  // Stars and score of the map being played.
  /// Zeroes stars, score and coins of the map and names the map they belong to; the session calls
  /// it when a map loads. Publishes the zeros.
  void ResetCountersInMap(int map);
  void SetStarInCurrentMap();
  void UpdateStarInUI();
  int GetStarInCurrentMap() const { return starInCurrentMap; }
  /// Writes this run's stars for the map (the latest win, not the best), saves, returns them.
  int SaveDataStarInCurrentMap();
  int GetDataStarInMap(int idMap) const;
  int GetDataStarInCurrentPageSelectLevel(int idFirstMap, int numberLevelInPage) const;
  /// A floating score text at `position` worth the table's points for `type`; they reach the
  /// score when its rise ends.
  void SpawnScoreInMap(TypeOfBonusScore type, engine::Vec3 position);
  void SetScoreInCurrentMap(int bonusScore);
  void UpdateScoreInUI();
  int GetScoreCurrentMap() const { return scoreInCurrentMap; }
  /// Saves this run's score as the map's best if it beats it; returns the best.
  int CheckAndSaveDataScore();
  void SaveDataScoreInCurrentMap() { CheckAndSaveDataScore(); }
  int GetDataScoreInMap(int idMap) const;

  // Power-up stocks; the setters add (or, negative, take).
  int GetGrowOwn() const;
  int GetFireFllowerOwn() const;
  int GetHearthOwn() const;
  void SetGrowOwn(int number);
  void SetFireFllowerOwn(int number);
  void SetHearthOwn(int number);
  /// Drops at most one stocked item on the hero: a fire flower before a grow, and only while he is
  /// not immune, not riding and without the ice flower.
  StockDrop SpawnPowerUpWhenStartMap(const StockDropHero& hero);

 protected:
  ~GameEconomy() = default;

 private:
  GameManager& manager();
  void WriteMoney(int value);
  void RedrawCoinLabels();
  CoinLabel* LastCoinLabel();
  engine::Routine CountUpMoney(int value, Action callBack);
  engine::Routine RewardLabelFlight(TypeOfGiftSpin typeReward, engine::Ref<engine::GameObject> label, int numberCoin,
                                    Action callBack);
  void AddToStock(TypeOfGiftSpin typeReward, int number);
  void PublishNotice(const char* text);
  /// False, with a warning, before the first map load: records need a map number.
  bool HasMapForRecords(const char* operation) const;

  /// The map the per-map counters belong to; 0 before the first map.
  int mapOfCounters_ = 0;
};
