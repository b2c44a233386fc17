/*
 * Checks which stocked item the manager drops on the hero when a map starts, and that only the
 * dropped one is taken from the stock. The table cases set both stocks, make one call with a given
 * hero state, then compare the returned kind, the stocks left and the active copies in the scene.
 * The single tests after it cover repeated starts, the place of the drop and a lost item template.
 */
#include <gtest/gtest.h>

#include "tests/economy/EconomyFixture.h"

namespace {

using testsupport::EconomyTest;

// One row gives the hero's state and both stocks before the call, then the expected drop and both
// stocks after it. The name becomes part of the test name, so it must be unique and hold only
// letters, digits and underscores.
struct DropCase {
  const char* name;
  StockDropHero hero;
  int fireFlowers;
  int grows;
  StockDrop dropped;
  int fireFlowersAfter;
  int growsAfter;
};

// GoogleTest finds this by argument lookup and prints a failing case by its name instead of its
// raw bytes.
void PrintTo(const DropCase& c, std::ostream* out) { *out << c.name; }

// The five flags are all bool, so swapping two of them still compiles; the order must match the
// fields of StockDropHero.
StockDropHero Hero(bool noDie, bool dino, bool iceFlower, bool fireFlower, bool growUp) {
  return StockDropHero{noDie, dino, iceFlower, fireFlower, growUp, engine::Vec3(3, 1, 0)};
}

class StockDrops : public EconomyTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(StockDrops, AtMostOneItemPerMapStart) {
  const DropCase& c = GetParam();
  GameManager& manager = Manager();
  manager.SetFireFllowerOwn(c.fireFlowers);
  manager.SetGrowOwn(c.grows);
  EXPECT_EQ(manager.SpawnPowerUpWhenStartMap(c.hero), c.dropped);
  EXPECT_EQ(manager.GetFireFllowerOwn(), c.fireFlowersAfter);
  EXPECT_EQ(manager.GetGrowOwn(), c.growsAfter);
  // Both items are counted in each case, so a drop of the wrong kind or of two items fails even
  // when the returned value is right.
  EXPECT_EQ(ActiveCopies("FireFlowerItem"), c.dropped == StockDrop::FireFlower ? 1 : 0);
  EXPECT_EQ(ActiveCopies("GrowItem"), c.dropped == StockDrop::Grow ? 1 : 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, StockDrops, ::testing::Values(
    DropCase{"fire_flower_before_grow",        Hero(false, false, false, false, false), 1, 1, StockDrop::FireFlower, 0, 1},
    DropCase{"grow_when_no_fire_flower",       Hero(false, false, false, false, false), 0, 2, StockDrop::Grow, 0, 1},
    DropCase{"grow_when_holding_fire_flower",  Hero(false, false, false, true, false),  1, 1, StockDrop::Grow, 1, 0},
    DropCase{"nothing_when_grown_and_flower",  Hero(false, false, false, true, true),   1, 1, StockDrop::None, 1, 1},
    DropCase{"fire_flower_while_grown",        Hero(false, false, false, false, true),  1, 1, StockDrop::FireFlower, 0, 1},
    DropCase{"nothing_while_immune",           Hero(true, false, false, false, false),  1, 1, StockDrop::None, 1, 1},
    DropCase{"nothing_while_riding",           Hero(false, true, false, false, false),  1, 1, StockDrop::None, 1, 1},
    DropCase{"nothing_with_the_ice_flower",    Hero(false, false, true, false, false),  1, 1, StockDrop::None, 1, 1},
    DropCase{"nothing_in_stock",               Hero(false, false, false, false, false), 0, 0, StockDrop::None, 0, 0}),
    [](const ::testing::TestParamInfo<DropCase>& param) { return std::string(param.param.name); });
// clang-format on

TEST_F(EconomyTest, TheGrowWaitsForTheNextMapStart) {
  GameManager& manager = Manager();
  manager.SetFireFllowerOwn(1);
  manager.SetGrowOwn(1);
  const StockDropHero hero = Hero(false, false, false, false, false);
  // The stocks go from 1 and 1 to 0 and 1, then to 0 and 0, so the third call has nothing to drop.
  EXPECT_EQ(manager.SpawnPowerUpWhenStartMap(hero), StockDrop::FireFlower);
  EXPECT_EQ(manager.SpawnPowerUpWhenStartMap(hero), StockDrop::Grow);
  EXPECT_EQ(manager.SpawnPowerUpWhenStartMap(hero), StockDrop::None);
}

TEST_F(EconomyTest, DroppedItemLandsOnTheHero) {
  Manager().SetGrowOwn(1);
  Manager().SpawnPowerUpWhenStartMap(Hero(false, false, false, false, false));
  auto* item = engine::Scene::Current().FindObjectOfType<testsupport::DroppedItem>();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->transform().position(), engine::Vec3(3, 1, 0));
}

TEST_F(EconomyTest, WithoutAnItemTemplateTheStockStays) {
  Manager().itemFireFlower.reset();
  Manager().SetFireFllowerOwn(1);
  EXPECT_EQ(Manager().SpawnPowerUpWhenStartMap(Hero(false, false, false, false, false)), StockDrop::None);
  EXPECT_EQ(Manager().GetFireFllowerOwn(), 1);
}

}  // namespace
