/*
 * Drives the in-game HUD in a running map 1 and checks what the player would see. Each test sends
 * a signal through RxManager, calls the manager or works a control, moves the clock on with
 * Seconds or Frames, and then reads the scene objects directly. SetUp has the map in play before a
 * test body starts, so the bodies only add what they are about. Timed effects are checked shortly
 * before and shortly after their end, which pins the duration to a narrow window without demanding
 * an exact frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/time/Clock.h"
#include "game/player/BasePlayer.h"
#include "game/core/SmartPool.h"
#include "game/ui/GameController.h"
#include "game/ui/GamePlayPanel.h"
#include "game/ui/NotiBoardInGame.h"
#include "game/ui/TextBonusCore.h"
#include "game/ui/TextCoinAnim.h"
#include "tests/ui/UiWorld.h"

namespace {

using uitest::UiWorld;

class HudTest : public UiWorld {
 protected:
  void SetUp() override {
    UiWorld::SetUp();
    PlayMap1();
  }
  GamePlayPanel& hud() { return Of<GamePlayPanel>(panels->gameplayPanel); }
  // Reads the slots in the order of listStar, so {true, true, false} means that the third star is
  // still missing.
  std::vector<bool> LitSlots() {
    std::vector<bool> lit;
    for (const auto& slot : hud().listStar) lit.push_back(slot->iconOn->activeSelf());
    return lit;
  }
  // An empty reference counts as hidden, so a check for hidden also passes when the panel holds no
  // such object.
  static bool Visible(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }
};

TEST_F(HudTest, TheStarFliesToItsSlotAndLightsTheRowOnlyWhenItLands) {
  // Two stars are awarded first and given 1.1 s to land, so that only the third slot can change in
  // the rest of the test.
  manager->SetStarInCurrentMap();
  manager->SetStarInCurrentMap();
  Seconds(1.1);
  ASSERT_EQ(LitSlots(), (std::vector<bool>{true, true, false}));
  GamePlayPanel::transStar = {4, 2, 0};
  manager->SetStarInCurrentMap();
  EXPECT_TRUE(Visible(hud().imageStar)) << "the star image flies";
  Seconds(0.9);
  EXPECT_EQ(LitSlots(), (std::vector<bool>{true, true, false})) << "slot 3 waits for the star";
  // The flight has now run 0.9 + 0.15 = 1.05 s, so the landing must fall between 0.9 and 1.05 s
  // after the award.
  Seconds(0.15);
  EXPECT_EQ(LitSlots(), (std::vector<bool>{true, true, true}));
  EXPECT_FALSE(Visible(hud().imageStar));
  // The image is switched off by now, but its transform keeps the last position, which shows where
  // the flight ended.
  const engine::Vec3 landed = hud().imageStar->transform().position();
  const engine::Vec3 slot = hud().listStar[2]->transform().position();
  EXPECT_NEAR(landed.x, slot.x, 1e-3);
  EXPECT_NEAR(landed.y, slot.y, 1e-3);
}

TEST_F(HudTest, ARespawnRestoresTheFireIconAndThePriceEvenAfterTheSnowPower) {
  // Taking the snow power and then ending it leaves the snow icon on, the price hidden and the
  // bullet image at the local origin. The three assertions confirm this, since otherwise the
  // respawn would have nothing to restore.
  RxManager::PowerFlower.OnNext(TypeOfPowerUpBullet::Snow);
  RxManager::EndPowerBullet.OnNext(true);
  ASSERT_TRUE(Visible(hud().snowBullet));
  ASSERT_FALSE(hud().textPriceShot->gameObject().activeSelf());
  ASSERT_EQ(hud().imageBullet->transform().localPosition(), engine::Vec3{});
  manager->PlayerReSpawn();
  EXPECT_TRUE(Visible(hud().fireBullet));
  EXPECT_FALSE(Visible(hud().snowBullet));
  EXPECT_FALSE(Visible(hud().dinoBullet));
  EXPECT_TRUE(hud().textPriceShot->gameObject().activeSelf());
  EXPECT_EQ(hud().textPriceShot->text, "-10");
  EXPECT_EQ(hud().imageBullet->transform().localPosition(), hud().rootImageFireBullet);
}

TEST_F(HudTest, EachShotPowerShowsOnlyItsIconAndOtherValuesChangeNothing) {
  struct Case {
    // Held as an int so that the table can also carry 99, a number used here as an unknown power.
    int type;
    bool fire, snow, dino;
  };
  // The order matters, because the icons carry over from one case to the next. 99 follows Dino, so
  // the dino icon staying on proves that the value changed nothing, and Fire at the end proves
  // that the row still switches afterwards.
  const Case cases[] = {{static_cast<int>(TypeOfPowerUpBullet::Snow), false, true, false},
                        {static_cast<int>(TypeOfPowerUpBullet::Dino), false, false, true},
                        {99, false, false, true},
                        {static_cast<int>(TypeOfPowerUpBullet::Fire), true, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    hud().SetUIButtonShot(static_cast<TypeOfPowerUpBullet>(c.type));
    EXPECT_EQ(Visible(hud().fireBullet), c.fire);
    EXPECT_EQ(Visible(hud().snowBullet), c.snow);
    EXPECT_EQ(Visible(hud().dinoBullet), c.dino);
  }
}

TEST_F(HudTest, TheLabelsFollowScoreAndTimeEvenWhileTheHudIsHidden) {
  manager->SetScoreInCurrentMap(120);
  EXPECT_EQ(hud().textScore->text, "Score\n120");
  // The labels have to be fed while the panel is off, so an update that depends on the panel being
  // active would fail here. The scores add up: 120 + 5 = 125.
  panels->SetActiveGameplayPanel(false);
  manager->SetScoreInCurrentMap(5);
  RxManager::CountDownTimePlayGame.OnNext(321);
  EXPECT_EQ(hud().textScore->text, "Score\n125");
  EXPECT_EQ(hud().textTime->text, "Time\n321");
}

TEST_F(HudTest, ASecondNoticeShowsForAFullSpanFromItsOwnPost) {
  engine::GameObject& board = *uitest::FindUi("NotiBoard");
  auto& notice = *board.GetComponent<NotiBoardInGame>();
  engine::Time::SetTimeScale(0);  // notices run on real time
  RxManager::ActionNotice.OnNext("Coming Soon!");
  EXPECT_TRUE(board.activeSelf());
  Seconds(1.0);
  // The first notice is 1.0 s old here. Were its timer still in charge, the board would close too
  // early; instead it must stay on for 1.4 s more, which is 2.4 s after the first post, and be
  // gone at 1.4 + 0.15 = 1.55 s after the second.
  RxManager::ActionNotice.OnNext("Not enough coin !");
  EXPECT_EQ(notice.textNoti->text, "Not enough coin !");
  Seconds(1.4);
  EXPECT_TRUE(board.activeSelf()) << "1.4 s after the second notice";
  Seconds(0.15);
  EXPECT_FALSE(board.activeSelf());
}

TEST_F(HudTest, AFloatingScoreTextOfZeroStillRisesAndGoesBackToThePool) {
  const int before = manager->GetScoreCurrentMap();
  // As SpawnScoreInMap does for a table row worth nothing.
  engine::GameObject* spawned = SmartPool::Instance()->Spawn(manager->textBonusScore, {2, 1, 0});
  // Stops the test on null, because the next line dereferences the object.
  ASSERT_NE(spawned, nullptr);
  TextBonusCore& text = *spawned->GetComponent<TextBonusCore>();
  text.SetScoreCurrent(0);
  EXPECT_EQ(text.textScore->text, "0");
  EXPECT_EQ(text.textScore->sortingLayerName(), "Die");
  Seconds(0.3);
  EXPECT_TRUE(text.gameObject().activeSelf()) << "still rising";
  // The rise ends between 0.3 and 0.4 s after the spawn.
  Seconds(0.1);
  EXPECT_FALSE(text.gameObject().activeSelf()) << "back in the pool";
  // The text object is read after its return to the pool, which relies on the pool switching it
  // off rather than destroying it. It spawned at y = 1 and rose by 1.5; x may have moved from 2 by
  // up to kDrift to either side.
  EXPECT_NEAR(text.transform().position().y, 2.5f, 1e-3);
  EXPECT_NEAR(text.transform().position().x, 2.0f, TextBonusCore::kDrift + 1e-3);
  EXPECT_EQ(manager->GetScoreCurrentMap(), before);
}

TEST_F(HudTest, ScoreTextPointsArriveWithTheText) {
  manager->SpawnScoreInMap(TypeOfBonusScore::EatCoin, {0, 0, 0});
  // Taken after the spawn, so points granted at once would already be in this number and the last
  // check would fail. They must come between 0.2 and 0.4 s.
  const int before = manager->GetScoreCurrentMap();
  Seconds(0.2);
  EXPECT_EQ(manager->GetScoreCurrentMap(), before);
  Seconds(0.2);
  EXPECT_GT(manager->GetScoreCurrentMap(), before);
}

TEST_F(HudTest, TheRewardLabelShowsTheIconOfWhatItGrants) {
  struct Case {
    TypeOfGiftSpin gift;
    TypeOfIconCoin size;
    const char* icon;
  };
  // Coins without a size fall back to the big icon. For the other gifts the size plays no part:
  // Grow with Big shows Grow alone.
  const Case cases[] = {
      {TypeOfGiftSpin::Coin, TypeOfIconCoin::Null, "Big"},     {TypeOfGiftSpin::Coin, TypeOfIconCoin::Big, "Big"},
      {TypeOfGiftSpin::Coin, TypeOfIconCoin::Medium, "Medium"}, {TypeOfGiftSpin::Coin, TypeOfIconCoin::Small, "Small"},
      {TypeOfGiftSpin::Grow, TypeOfIconCoin::Big, "Grow"},      {TypeOfGiftSpin::FireFlower, TypeOfIconCoin::Null, "FireFlower"},
      {TypeOfGiftSpin::Hearth, TypeOfIconCoin::Small, "Hearth"},
  };
  // One label serves all the cases, so each pass also checks that the icon of the pass before has
  // gone off.
  engine::GameObject* label = manager->textSpawnCoin->Instantiate(&panels->rectCanvas->gameObject());
  auto& display = *label->GetComponent<TextCoinAnim>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.icon);
    display.SetText(25, c.gift, c.size);
    // Gathers the name of every icon that is on; comparing the whole list fails for two icons as
    // well as for none.
    std::vector<std::string> shown;
    for (const char* name : {"Small", "Medium", "Big", "Grow", "FireFlower", "Hearth"}) {
      if (label->FindChild(name)->activeSelf()) shown.push_back(name);
    }
    EXPECT_EQ(shown, std::vector<std::string>{c.icon});
    EXPECT_EQ(display.textCoin->text, "+25");
  }
}

TEST_F(HudTest, TheCoinCounterOfTheHudSaysCoinAboveTheBalance) {
  manager->AddCoin(7);
  engine::GameObject& counter = *uitest::FindUi("GamePlayPanel/PanelAds/Coin");
  // The balance starts at 100, so 7 more make 107.
  EXPECT_EQ(counter.FindChild("Text")->GetComponent<engine::Label>()->text, "Coin\n107");
}

TEST_F(HudTest, ReleasingLeftReachesTheBodyWhileTheControlsAreDisabled) {
  auto& body = engine::GameObject::Create("Body").AddComponent<BasePlayer>();
  engine::GameObject& controls = *uitest::FindUi("GamePlayPanel/PanelAds/Controls");
  auto& controller = *controls.GetComponent<GameController>();
  controller.SetPlayer(&body);
  const engine::Vec2 left = uitest::ScreenCentre(*controls.FindChild("ButtonLeft"));
  // Down and up are queued with a frame between them, unlike a tap, so that the button is still
  // held when the controls are disabled. Both events carry finger 3, which ties the release to the
  // press.
  engine::InputSystem::Current().QueuePointer({3, engine::PointerPhase::Down, left});
  Frames(1);
  ASSERT_EQ(body.moveInput, -1);
  controller.SetEnabled(false);  // the hero dies, enters a pipe, wins
  engine::InputSystem::Current().QueuePointer({3, engine::PointerPhase::Up, left});
  Frames(1);
  EXPECT_EQ(body.moveInput, 0) << "the left input must not stick";
}

TEST_F(HudTest, ThePipeButtonShowsOnRequestAndHidesWhenTapped) {
  RxManager::SetActiveButtonDown.OnNext(true);
  ASSERT_TRUE(Visible(hud().buttonDown));
  Tap("GamePlayPanel/PanelAds/Controls/ButtonDown");
  EXPECT_FALSE(Visible(hud().buttonDown));
}

TEST_F(HudTest, FireworksShowForTwoSecondsOfGameTimeAtAWin) {
  // Declared before the subscription on purpose: locals are destroyed in reverse order, so the
  // vector outlives the handle whose callback writes to it.
  std::vector<const engine::AudioClip*> sounds;
  auto listen = RxManager::playAudioE.Subscribe([&](const engine::AudioClip* clip) { sounds.push_back(clip); });
  RxManager::EffectWinGame.OnNext(true);
  EXPECT_TRUE(Visible(hud().effectFirework));
  EXPECT_EQ(sounds.size(), 1u);
  Seconds(1.9);
  EXPECT_TRUE(Visible(hud().effectFirework));
  // 1.9 + 0.2 = 2.1 s, just past the two seconds.
  Seconds(0.2);
  EXPECT_FALSE(Visible(hud().effectFirework));
}

TEST_F(HudTest, TheTutorialPagesLeadOneToTheNext) {
  EXPECT_TRUE(Visible(hud().tutorial1)) << "page 1 is on in the scene";
  // The taps have to follow the page order, since each Ok opens the page that is tapped next.
  Tap("GamePlayPanel/PanelAds/Tutorial1/Ok");
  EXPECT_FALSE(Visible(hud().tutorial1));
  EXPECT_TRUE(Visible(hud().tutorial2));
  Tap("GamePlayPanel/PanelAds/Tutorial2/Ok");
  Tap("GamePlayPanel/PanelAds/Tutorial3/Ok");
  EXPECT_FALSE(Visible(hud().tutorial2));
  EXPECT_FALSE(Visible(hud().tutorial3));
}

TEST_F(HudTest, GoingToTheBackgroundDuringPlayPauses) {
  world().SetApplicationPaused(true);
  EXPECT_TRUE(On(panels->pausePanel));
  EXPECT_EQ(engine::Time::timeScale(), 0);
  const int left = manager->GetCurrentTime();
  // Coming back does not resume the game by itself, so three more seconds must leave the countdown
  // where it was.
  world().SetApplicationPaused(false);
  Seconds(3);
  EXPECT_EQ(manager->GetCurrentTime(), left) << "nothing runs while the player is away";
}

TEST_F(HudTest, GoingToTheBackgroundOutsidePlayOpensNothing) {
  // The win ends the play state first, which is what keeps the pause panel from opening.
  manager->PlayerWinningMap();  // the win runs behind the input blocker
  world().SetApplicationPaused(true);
  EXPECT_FALSE(On(panels->pausePanel));
}

TEST_F(HudTest, WithoutTheGameplayBannerSettingNoBannerShowsInPlay) {
  EXPECT_EQ(services.bannersShown, 0);
  // Only a lower bound is set, so the HUD may report this more than once.
  EXPECT_GE(services.noBanner, 1) << "the ad manager hears the HUD holds no banner";
  EXPECT_EQ(services.music, "gameplay");
}

}  // namespace
