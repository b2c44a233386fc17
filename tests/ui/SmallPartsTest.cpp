/*
 * Checks three small interface parts one by one: the swinging notice icon, the coin counter that
 * registers itself for rewards, and the star that pops on a level button. Each test puts the part
 * in a known state, steps the clock where there is motion, and reads transforms or lists. The menu
 * is built first, since the parts hang under its canvas or belong to its panels.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/gui/RectTransform.h"
#include "engine/time/Clock.h"
#include "game/ui/AnimNoti.h"
#include "game/ui/ButtonMoney.h"
#include "game/ui/StarInButtonSelectLevel.h"
#include "tests/ui/UiWorld.h"

namespace {

using uitest::UiWorld;

class SmallPartsTest : public UiWorld {
 protected:
  void SetUp() override {
    UiWorld::SetUp();
    BuildToMainMenu();
  }
};

TEST_F(SmallPartsTest, TheNoticeIconSwingsOnRealTimeWhileOn) {
  engine::GameObject& icon = engine::GameObject::Create("Icon", &panels->rectCanvas->gameObject());
  icon.AddComponent<engine::RectTransform>();
  icon.AddComponent<AnimNoti>();
  engine::Time::SetTimeScale(0);
  const auto angle = [&] {
    const float z = icon.transform().localEulerAngles().z;
    // The angle is read back as 0 to 360, so a swing to the other side has to be folded: 350
    // becomes -10.
    return z > 180 ? z - 360 : z;
  };
  Seconds(0.8);
  EXPECT_NEAR(angle(), AnimNoti::kAngle, 0.5f);
  // The swing turns every 0.8 s: one side at 0.8, the other at 1.6 and the first again at 2.4.
  Seconds(0.8);
  EXPECT_NEAR(angle(), -AnimNoti::kAngle, 0.5f);
  Seconds(0.8);
  EXPECT_NEAR(angle(), AnimNoti::kAngle, 0.5f) << "and again";
  icon.SetActive(false);
  const float stopped = angle();
  Seconds(0.4);
  EXPECT_EQ(angle(), stopped) << "switched off, the swing ends";
}

TEST_F(SmallPartsTest, CoinRewardsFlyToTheCounterSwitchedOnLast) {
  manager->SetMap(3);
  panels->SetActiveSelectLevelPanel(true);  // its counter comes after the main menu's
  // At least two counters must be listed, or being the last would prove nothing.
  ASSERT_GE(manager->listButtonMoney.size(), 2u);
  engine::GameObject& counter = *uitest::FindUi("SelectLevelPanel/PanelAds/Coin");
  EXPECT_EQ(manager->listButtonMoney.back().Get(), counter.GetComponent<ButtonMoney>());
  EXPECT_EQ(counter.FindChild("Text")->GetComponent<engine::Label>()->text, "100") << "the balance alone off the HUD";
  panels->SetActiveSelectLevelPanel(false);
  EXPECT_NE(manager->listButtonMoney.back().Get(), counter.GetComponent<ButtonMoney>()) << "gone when switched off";
}

TEST_F(SmallPartsTest, AStarPopsFromTwiceItsSizeOverTheGrayOne) {
  panels->SetActiveSelectLevelPanel(true);
  auto* star = uitest::FindUi("SelectLevelPanel/PanelAds/Levels/Level1/Stars/Star1")->GetComponent<StarInButtonSelectLevel>();
  // Starts from gray, so the yellow star can only have come on through the animation.
  star->SetStateStar(false);
  star->SetOnStarByAnimation();
  EXPECT_TRUE(star->yellowStar->activeSelf());
  EXPECT_TRUE(star->grayStar->activeSelf()) << "the gray star stays under it";
  EXPECT_FLOAT_EQ(star->yellowStar->transform().localScale().x, 2);
  // From 2 to 1 in a straight line, half way after 0.1 s is 1.5. At 0.1 + 0.15 = 0.25 s the star
  // must rest at exactly 1.
  Seconds(0.1);
  EXPECT_NEAR(star->yellowStar->transform().localScale().x, 1.5f, 0.05f) << "linear";
  Seconds(0.15);
  EXPECT_FLOAT_EQ(star->yellowStar->transform().localScale().x, 1);
  star->SetStateStar(false);
  EXPECT_FALSE(star->yellowStar->activeSelf());
  EXPECT_TRUE(star->grayStar->activeSelf());
}

}  // namespace
