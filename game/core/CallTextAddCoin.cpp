/*
 * Pays out rewards behind a label that grows and then shrinks. CallTextAddCoin spawns the label
 * and starts RewardLabelFlight, which also runs without one. Coins go on to AddMoneyTween and its
 * count-up, other rewards to AddToStock. The callback travels with the reward and is called by
 * whichever part completes it. Both coroutines add up unscaled time, so the game's time scale does
 * not affect them.
 */
#include <cmath>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Clock.h"
#include "engine/tween/Ease.h"
#include "game/core/AddClamped.h"
#include "game/core/GameEconomy.h"
#include "game/core/GameManager.h"
#include "game/core/RewardLabel.h"
#include "game/core/SavedProgress.h"
#include "game/core/SmartPool.h"

namespace {

constexpr double kCountUpSeconds = 1.0;
constexpr double kGrowSeconds = 1.0;
constexpr double kShrinkSeconds = 1.0;
constexpr float kGrownScale = 2.0f;

// Returns exactly 1 at or past the end, which the loops rely on to stop: 1.2 s of 1.0 s gives 1,
// not 1.2.
float Progress(double elapsed, double duration) {
  return elapsed >= duration ? 1.0f : static_cast<float>(elapsed / duration);
}

void SetUniformScale(const engine::Ref<engine::GameObject>& label, float scale) {
  if (label) label->transform().SetLocalScale(engine::Vec3(scale, scale, scale));
}

// Coins a count-up has not credited yet when it is cut short (its host destroyed, the world
// ended): credited then, so a reward is never lost half-way. Static store access only, because
// the manager may already be gone.
struct UncreditedCoins {
  int value = 0;
  int credited = 0;
  bool finished = false;
  ~UncreditedCoins() {
    // With 100 coins promised and 75 credited, the remaining 25 are added to the stored balance
    // here.
    if (finished || credited == value) return;
    SavedProgress::Set(StoreKeys::MONEY_IN_GAME,
                       AddClamped(SavedProgress::Get(StoreKeys::MONEY_IN_GAME), value - credited));
    SavedProgress::Save();
  }
};

}  // namespace

void GameEconomy::AddMoneyTween(int value, Action callBack) {
  // The coroutine runs on the manager, so this object must be the GameEconomy part of a
  // GameManager for the cast to hold.
  static_cast<GameManager&>(*this).StartCoroutine(CountUpMoney(value, std::move(callBack)));
}

// Credits what the eased curve has reached so far rather than writing absolute values, so coins
// gained or spent during the count-up are kept. Saves once at the end: a save is a disk sync.
engine::Routine GameEconomy::CountUpMoney(int value, Action callBack) {
  // Lives in the coroutine's frame, so destroying the coroutine half-way runs the destructor that
  // pays the rest.
  UncreditedCoins pending{value};
  double elapsed = 0;
  for (;;) {
    const float t = Progress(elapsed, kCountUpSeconds);
    // For 100 coins, t = 0.5 eases to 0.75 and 75 are reached; with 60 credited so far, this pass
    // writes 15.
    const int reached = static_cast<int>(std::lround(value * static_cast<double>(engine::Evaluate(engine::Ease::OutQuad, t))));
    if (reached != pending.credited) {
      WriteMoney(AddClamped(Money(), reached - pending.credited));
      pending.credited = reached;
    }
    // Tested after the crediting, so the pass with t = 1 still pays up to the full value.
    if (t >= 1.0f) break;
    co_await engine::NextFrame{};
    elapsed += engine::Time::unscaledDeltaTime();
  }
  pending.finished = true;
  SavedProgress::Save();
  if (callBack) callBack();
}

void GameEconomy::CallTextAddCoin(TypeOfGiftSpin typeReward, engine::Transform* trans, engine::Transform* parrent,
                                  int numberCoin, Action callBack, TypeOfIconCoin type) {
  engine::GameObject* label = nullptr;
  SmartPool* pool = SmartPool::Instance();
  if (textSpawnCoin && pool != nullptr) {
    label = pool->Spawn(textSpawnCoin, trans != nullptr ? trans->position() : engine::Vec3());
  }
  if (label != nullptr) {
    if (parrent != nullptr) label->SetParent(&parrent->gameObject());
    if (RewardLabel* display = label->GetComponent<RewardLabel>()) display->SetText(numberCoin, typeReward, type);
    label->transform().SetLocalScale(engine::Vec3(0, 0, 0));
  } else {
    engine::Log::Warning("CallTextAddCoin: no reward label template; the reward is granted without its label");
  }
  // The label is passed as a Ref that the flight tests before using it, so the reward is still
  // paid when the label is missing or destroyed on the way.
  static_cast<GameManager&>(*this).StartCoroutine(
      RewardLabelFlight(typeReward, engine::Ref<engine::GameObject>(label), numberCoin, std::move(callBack)));
}

engine::Routine GameEconomy::RewardLabelFlight(TypeOfGiftSpin typeReward, engine::Ref<engine::GameObject> label,
                                               int numberCoin, Action callBack) {
  double elapsed = 0;
  for (float t = 0; t < 1.0f; t = Progress(elapsed, kGrowSeconds)) {
    SetUniformScale(label, kGrownScale * engine::Evaluate(engine::Ease::OutBack, t));
    co_await engine::NextFrame{};
    elapsed += engine::Time::unscaledDeltaTime();
  }
  // The loop above ends without drawing t = 1, so the final scale is set here.
  SetUniformScale(label, kGrownScale);

  const bool coins = typeReward == TypeOfGiftSpin::Coin;
  CoinLabel* target = coins ? LastCoinLabel() : nullptr;
  const bool flies = target != nullptr;
  // With no coin label to fly to, the count-up starts now and runs alongside the shrinking instead
  // of after it.
  if (coins && !flies) AddMoneyTween(numberCoin, callBack);
  const engine::Vec3 from = label ? label->transform().position() : engine::Vec3();
  // The raw target pointer is read for the last time here, before the next wait; the flight goes
  // on with the copied position.
  const engine::Vec3 to = flies ? target->transform().position() : from;

  elapsed = 0;
  for (float t = 0;; t = Progress(elapsed, kShrinkSeconds)) {
    const float eased = engine::Evaluate(engine::Ease::OutQuad, t);
    SetUniformScale(label, kGrownScale * (1.0f - eased));
    if (flies && label) label->transform().SetPosition(from + (to - from) * eased);
    // Leaving only after the drawing lets the last pass bring the scale to 0 and the label exactly
    // onto its target.
    if (t >= 1.0f) break;
    co_await engine::NextFrame{};
    elapsed += engine::Time::unscaledDeltaTime();
  }

  if (!coins) AddToStock(typeReward, numberCoin);
  if (label && label->activeInHierarchy() && SmartPool::Instance() != nullptr) SmartPool::Instance()->Despawn(*label);
  if (coins && flies) AddMoneyTween(numberCoin, callBack);
  if (!coins && callBack) callBack();
}

void GameEconomy::AddToStock(TypeOfGiftSpin typeReward, int number) {
  switch (typeReward) {
    case TypeOfGiftSpin::Grow: SetGrowOwn(number); break;
    case TypeOfGiftSpin::FireFlower: SetFireFllowerOwn(number); break;
    case TypeOfGiftSpin::Hearth: SetHearthOwn(number); break;
    // Coins are credited through the count-up, and the flight does not send them here.
    case TypeOfGiftSpin::Coin: break;
  }
}
