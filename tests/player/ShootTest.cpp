/*
 * Checks when a press of the shoot button produces a shot, what it costs, which way it flies and
 * when it disappears. Tests set the coins or the power and press through the controls, then count
 * the PlainShot objects in the scene, so a refused shot shows up as an empty list. Prices are
 * checked by reading the balance back from GameManager.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "game/core/GameManager.h"
#include "game/core/RxManager.h"
#include "game/player/PlainShot.h"
#include "tests/player/HeroTest.h"

namespace {

class ShootTest : public HeroTest {
 protected:
  std::vector<PlainShot*> Shots() {
    std::vector<PlainShot*> shots;
    engine::Scene::Current().FindObjectsOfType(shots);
    return shots;
  }
  void SetMoney(int coins) { GameManager::Instance()->SetMoney(coins); }
  int Money() { return GameManager::Instance()->Money(); }
};

TEST_F(ShootTest, WithCoinsAndNoPowerAShotCostsThePrice) {
  SetMoney(25);
  controls().ClickShoot();
  EXPECT_EQ(Money(), 15) << "COIN_SHOT is 10 by default";
  const std::vector<PlainShot*> shots = Shots();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_NEAR(shots[0]->transform().position().x, hero().PointShoot->transform().position().x, 1e-5f);
  EXPECT_EQ(hero().timeShooting, 0);
  ASSERT_FALSE(services().sounds.empty());
  EXPECT_EQ(services().sounds.back(), hero().audioQuimo->audioShoot.get());
}

TEST_F(ShootTest, WithoutCoinsOrPowerNothingIsFiredAndTheNoticeSaysWhy) {
  // One coin below the price of 10, the edge of the refusal.
  SetMoney(9);
  std::vector<std::string> notices;
  auto listening = RxManager::ActionNotice.Subscribe([&notices](const std::string& text) { notices.push_back(text); });
  controls().ClickShoot();
  EXPECT_TRUE(Shots().empty());
  EXPECT_EQ(Money(), 9);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0], "Not enough coin !");
}

TEST_F(ShootTest, AShotPowerFiresForFreeOnePerPressFacingTheHero) {
  SetMoney(0);
  hero().powerup->fireFlower = true;
  controls().ClickLeft();
  controls().ClickShoot();
  // Released and pressed again with no frame between, so the two shots counted below show that
  // firing goes by presses.
  controls().ExitShoot();
  controls().ClickShoot();
  Frames(1);
  const std::vector<PlainShot*> shots = Shots();
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_LT(shots[0]->rb->velocity().x, 0) << "fired facing left";
  EXPECT_LT(shots[0]->transform().position().x, hero().transform().position().x);
}

struct WallCase {
  const char* name;
  bool fireFlower;
  int coins;
};

class ShotBehindWallTest : public ShootTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(ShotBehindWallTest, IsRefusedWhateverThePowerAndCostsNothing) {
  const WallCase& c = GetParam();
  // The muzzle (half a unit ahead) lies inside this wall; the body does not touch it.
  AddBlock("Wall", {0.52f, 1}, {0.2f, 2});
  // The wall covers x = 0.42 to 0.62, with the muzzle at 0.5 inside it.
  Frames(1);
  SetMoney(c.coins);
  hero().powerup->fireFlower = c.fireFlower;
  controls().ClickShoot();
  EXPECT_TRUE(Shots().empty());
  // The paid case must still hold all 100 coins: a refusal may not leave the price deducted.
  EXPECT_EQ(Money(), c.coins);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShotBehindWallTest,
                         ::testing::Values(WallCase{"FireFlower", true, 0}, WallCase{"PaidShot", false, 100}),
                         CaseName());

TEST_F(ShootTest, NoShotWhileDeadOrWinning) {
  SetMoney(100);
  hero().powerup->fireFlower = true;
  hero().isDie = true;
  controls().ClickShoot();
  hero().isDie = false;
  hero().isRunActionWin = true;
  // Calling Shoot directly leaves the controls out, so the refusal while winning has to come from
  // the hero's own method.
  hero().Shoot();
  EXPECT_TRUE(Shots().empty());
}

TEST_F(ShootTest, AShotVanishesOnAWall) {
  hero().powerup->fireFlower = true;
  AddBlock("FarWall", {4, 1}, {1, 2});
  controls().ClickShoot();
  ASSERT_EQ(Shots().size(), 1u);
  // The near face is at x = 3.5, about three units from the muzzle, and half a second is enough
  // for the shot to get there.
  Seconds(0.5);
  EXPECT_TRUE(Shots().empty());
}

}  // namespace
