/*
 * Checks how the coin balance is spent, earned, shown and saved through the GameManager of the
 * economy fixture, which starts each test with 100 coins. Spending is table-driven, while the
 * other tests each follow one rule. The count-up tests advance real time with the game paused,
 * since AddMoneyTween credits its coins over about a second.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/store/Store.h"
#include "game/core/SavedProgress.h"
#include "tests/economy/EconomyFixture.h"

namespace {

using testsupport::EconomyTest;

// One purchase or shot with the balance before and after it, and the notices and panels it must
// cause.
struct SpendCase {
  const char* name;
  int balance;
  int price;  // -1: a shot at COIN_SHOT
  int balanceAfter;
  bool paid;
  std::vector<std::string> notices;
  std::vector<std::string> opened;
};

void PrintTo(const SpendCase& c, std::ostream* out) { *out << c.name; }

class Spending : public EconomyTest, public ::testing::WithParamInterface<SpendCase> {};

TEST_P(Spending, PaysOrRefuses) {
  const SpendCase& c = GetParam();
  GameManager& manager = Manager();
  manager.SetMoney(c.balance);
  int paid = 0;
  // A negative price picks the shot, whose cost comes from COIN_SHOT and not from the table.
  if (c.price < 0) {
    manager.UseCoinShot([&] { ++paid; });
  } else {
    manager.UseMoneyFor([&] { ++paid; }, c.price);
  }
  EXPECT_EQ(manager.Money(), c.balanceAfter);
  EXPECT_EQ(paid, c.paid ? 1 : 0);
  EXPECT_EQ(notices, c.notices);
  // Both refusals give the notice, but only the refused purchase opens the shop.
  EXPECT_EQ(panels.opened, c.opened);
}

const std::vector<std::string> kNotEnough = {"Not enough coin !"};
INSTANTIATE_TEST_SUITE_P(
    Cases, Spending,
    ::testing::Values(SpendCase{"buy_with_enough", 500, 300, 200, true, {}, {}},
                      SpendCase{"buy_exactly_the_balance", 300, 300, 0, true, {}, {}},
                      SpendCase{"buy_without_enough_opens_the_shop", 299, 300, 299, false, kNotEnough, {"shop"}},
                      SpendCase{"shot_with_9_coins", 9, -1, 9, false, kNotEnough, {}},
                      SpendCase{"shot_with_10_coins", 10, -1, 0, true, {}, {}},
                      SpendCase{"shot_with_100_coins", 100, -1, 90, true, {}, {}}),
    [](const ::testing::TestParamInfo<SpendCase>& param) { return std::string(param.param.name); });

// From 100 coins, a shot at 25 leaves 75. The empty action shows that a caller need not pass one.
TEST_F(EconomyTest, ShotPriceFollowsTheSetting) {
  GameManager::COIN_SHOT.Set(25);
  Manager().UseCoinShot({});
  EXPECT_EQ(Manager().Money(), 75);
}

TEST_F(EconomyTest, CoinsInTheMapCountTowardTheBalanceAndTheMap) {
  GameManager& manager = Manager();
  manager.ResetCountersInMap(3);
  manager.AddCoin(5);
  manager.AddCoin(7);
  EXPECT_EQ(manager.Money(), 112);
  EXPECT_EQ(GameManager::coinCountInMap, 12);
  manager.ResetCountersInMap(4);
  EXPECT_EQ(GameManager::coinCountInMap, 0);
}

// 2147483000 + 1000 is 353 above the largest int, so the sum has to stop there instead of wrapping
// to a negative balance.
TEST_F(EconomyTest, BalanceStopsAtTheIntRange) {
  GameManager& manager = Manager();
  manager.SetMoney(2147483000);
  manager.AddCoin(1000);
  EXPECT_EQ(manager.Money(), 2147483647);
}

// The first label sees one of the three writes, as it is unregistered before the second. The
// destroyed label was never unregistered, so its entry still counts in the list.
TEST_F(EconomyTest, EveryBalanceWriteRedrawsTheRegisteredLabels) {
  GameManager& manager = Manager();
  auto& first = engine::GameObject::Create("first").AddComponent<testsupport::CountingCoinLabel>();
  auto& second = engine::GameObject::Create("second").AddComponent<testsupport::CountingCoinLabel>();
  manager.RegisterCoinLabel(first);
  manager.RegisterCoinLabel(second);
  manager.AddCoin(1);
  manager.UnregisterCoinLabel(first);
  manager.AddCoin(1);
  engine::GameObject::Destroy(second.gameObject());
  Frames(1);
  manager.AddCoin(1);  // a destroyed label is skipped
  EXPECT_EQ(first.redraws, 1);
  EXPECT_EQ(manager.listButtonMoney.size(), 1u);
}

// At 0.5 s the balance is between 100 and 150, and at 1.05 s it is complete. The further second
// shows that the action does not run again.
TEST_F(EconomyTest, CountUpRunsOnRealTimeWhilePaused) {
  GameManager& manager = Manager();
  int done = 0;
  manager.AddMoneyTween(50, [&] { ++done; });
  RealSeconds(0.5);
  EXPECT_GT(manager.Money(), 100);
  EXPECT_LT(manager.Money(), 150);
  EXPECT_EQ(done, 0);
  RealSeconds(0.55);
  EXPECT_EQ(manager.Money(), 150);
  EXPECT_EQ(done, 1);
  RealSeconds(1);
  EXPECT_EQ(done, 1);
}

// 100 + 50 - 20 = 130. The count-up must add its steps to the current balance; writing values
// worked out at the start would bring the spent 20 back.
TEST_F(EconomyTest, CountUpKeepsCoinsSpentMeanwhile) {
  GameManager& manager = Manager();
  manager.AddMoneyTween(50);
  RealSeconds(0.3);
  manager.UseMoneyFor({}, 20);
  RealSeconds(1);
  EXPECT_EQ(manager.Money(), 130);
}

// Destroying the manager after 0.3 s must credit the rest of the 50 at once. The saved value is
// read directly, because the manager is gone by then.
TEST_F(EconomyTest, CountUpCutShortStillCreditsEverything) {
  GameManager& manager = Manager();
  manager.AddMoneyTween(50);
  RealSeconds(0.3);
  engine::GameObject::Destroy(manager.gameObject());
  Frames(1);
  engine::Store::Close();
  EXPECT_EQ(SavedProgress::Get(StoreKeys::MONEY_IN_GAME), 150);
}

}  // namespace
