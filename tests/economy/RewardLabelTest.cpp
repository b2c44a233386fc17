/*
 * Follows a reward from CallTextAddCoin through its label's animation to the balance or the stock,
 * and to the action that runs at the end. Each test starts a reward, advances real time to just
 * before and just after a step, and checks what has arrived. The fixture starts with 100 coins and
 * supplies a label that records its text. The times add up over a test, so each wait counts from
 * the one before.
 */
#include <gtest/gtest.h>

#include "tests/economy/EconomyFixture.h"

namespace {

using testsupport::EconomyTest;

class RewardLabelTest : public EconomyTest {
 protected:
  engine::Transform& Spot() { return engine::GameObject::Create("spot").transform(); }
  // Finds the label while it is shown; a null result is how the tests see that it has gone back to
  // the pool.
  static testsupport::RecordingRewardLabel* Label() {
    return engine::Scene::Current().FindObjectOfType<testsupport::RecordingRewardLabel>();
  }
};

// Without a coin counter shown, coins count up from the shrink (1 s) and are all in after 2 s; with
// one, the label flies to it first and they are all in after 3 s. The action runs once, at the end.
TEST_F(RewardLabelTest, CoinsArriveAfterTwoSecondsWithoutACounter) {
  GameManager& manager = Manager();
  int done = 0;
  manager.CallTextAddCoin(TypeOfGiftSpin::Coin, &Spot(), nullptr, 40, [&] { ++done; }, TypeOfIconCoin::Null);
  ASSERT_NE(Label(), nullptr);
  EXPECT_EQ(Label()->shown, "+40 kind 0 icon 0");
  // Just short of the one second of growth, so the label is near twice its size and no coin has
  // been counted.
  RealSeconds(0.98);
  EXPECT_EQ(manager.Money(), 100) << "nothing counted while the label grows";
  EXPECT_NEAR(Label()->transform().localScale().x, 2.0f, 0.1f);
  RealSeconds(0.5);
  EXPECT_GT(manager.Money(), 100);
  EXPECT_EQ(done, 0);
  // 2.03 s in all, just past the end of the count.
  RealSeconds(0.55);
  EXPECT_EQ(manager.Money(), 140);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(Label(), nullptr) << "the label went back to the pool";
  RealSeconds(2);
  EXPECT_EQ(done, 1);
}

// The menu counter is registered last, so the label flies to it and not to the HUD one. The label
// is back in the pool by 2.1 s while coins are still being counted, and the total and the action
// are due by 3.1 s.
TEST_F(RewardLabelTest, CoinsFlyToTheLastShownCounterAndArriveAfterThreeSeconds) {
  GameManager& manager = Manager();
  auto& hud = engine::GameObject::Create("hud counter").AddComponent<testsupport::CountingCoinLabel>();
  auto& menu = engine::GameObject::Create("menu counter").AddComponent<testsupport::CountingCoinLabel>();
  menu.transform().SetPosition(engine::Vec3(8, 4, 0));
  manager.RegisterCoinLabel(hud);
  manager.RegisterCoinLabel(menu);
  int done = 0;
  manager.CallTextAddCoin(TypeOfGiftSpin::Coin, &Spot(), nullptr, 30, [&] { ++done; }, TypeOfIconCoin::Small);
  testsupport::RecordingRewardLabel* label = Label();
  RealSeconds(1.5);
  EXPECT_EQ(manager.Money(), 100);
  // Read while the label is still on its way: it has left the spot but has not reached the counter
  // at x = 8.
  const engine::Vec3 midway = label->transform().position();
  EXPECT_GT(midway.x, 0.5f);
  EXPECT_LT(midway.x, 8.0f);
  RealSeconds(0.6);
  EXPECT_EQ(Label(), nullptr) << "back in the pool once it arrived";
  EXPECT_LT(manager.Money(), 130);
  RealSeconds(0.6);
  EXPECT_GT(manager.Money(), 100);
  EXPECT_EQ(done, 0);
  RealSeconds(0.4);
  EXPECT_EQ(manager.Money(), 130);
  EXPECT_EQ(done, 1);
  EXPECT_GT(menu.redraws, 0);
}

// A reward kind, the getter for its stock, and how much of it a fresh profile holds.
struct StockCase {
  const char* name;
  TypeOfGiftSpin kind;
  std::function<int(GameManager&)> stock;
  int before;
};

void PrintTo(const StockCase& c, std::ostream* out) { *out << c.name; }

class StockRewards : public RewardLabelTest, public ::testing::WithParamInterface<StockCase> {};

// The two checks at 1.9 s and 2.1 s enclose the moment the stock arrives. Reading the stock inside
// the action shows that it has grown before the action runs, and -1 would mean the action never
// ran. The coins stay at 100.
TEST_P(StockRewards, StockGrowsWhenTheShrinkEndsThenTheActionRuns) {
  const StockCase& c = GetParam();
  GameManager& manager = Manager();
  int stockWhenDone = -1;
  manager.CallTextAddCoin(c.kind, &Spot(), nullptr, 2, [&] { stockWhenDone = c.stock(manager); }, TypeOfIconCoin::Null);
  RealSeconds(1.9);
  EXPECT_EQ(c.stock(manager), c.before);
  RealSeconds(0.2);
  EXPECT_EQ(c.stock(manager), c.before + 2);
  EXPECT_EQ(stockWhenDone, c.before + 2);
  EXPECT_EQ(manager.Money(), 100);
}

// Hearts start at 2 and not 0, so that case also shows that the reward adds to a stock instead of
// setting it.
INSTANTIATE_TEST_SUITE_P(
    Kinds, StockRewards,
    ::testing::Values(StockCase{"grow", TypeOfGiftSpin::Grow, [](GameManager& m) { return m.GetGrowOwn(); }, 0},
                      StockCase{"fire_flower", TypeOfGiftSpin::FireFlower,
                                [](GameManager& m) { return m.GetFireFllowerOwn(); }, 0},
                      StockCase{"hearth", TypeOfGiftSpin::Hearth, [](GameManager& m) { return m.GetHearthOwn(); }, 2}),
    [](const ::testing::TestParamInfo<StockCase>& param) { return std::string(param.param.name); });

// An amount of 0 must not be dropped early, since a caller may depend on the action to go on.
TEST_F(RewardLabelTest, ZeroCoinsStillAnimateAndRunTheAction) {
  int done = 0;
  Manager().CallTextAddCoin(TypeOfGiftSpin::Coin, &Spot(), nullptr, 0, [&] { ++done; }, TypeOfIconCoin::Big);
  EXPECT_NE(Label(), nullptr);
  RealSeconds(2.1);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(Manager().Money(), 100);
}

// The label is only the show: without a template the 25 coins still bring the balance to 125
// within the same 2.1 s, and the action runs once.
TEST_F(RewardLabelTest, WithoutALabelTemplateTheRewardStillArrives) {
  Manager().textSpawnCoin.reset();
  int done = 0;
  Manager().CallTextAddCoin(TypeOfGiftSpin::Coin, &Spot(), nullptr, 25, [&] { ++done; }, TypeOfIconCoin::Null);
  RealSeconds(2.1);
  EXPECT_EQ(Manager().Money(), 125);
  EXPECT_EQ(done, 1);
}

}  // namespace
