/*
 * Plays map 1 through the real panels and checks how a run ends: victory, revive offer, failed
 * level and pause. Tests reach a state through the manager or by tapping buttons by path, then
 * step time and read panels, labels and saved progress. Ads and analytics go to a recording fake,
 * so a reward is paid only when a test calls WatchVideo. Several panels hold the time scale at
 * zero, and what must go on behind that has to run on real time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/Clock.h"
#include "game/core/SavedProgress.h"
#include "game/core/StoreKeys.h"
#include "game/ui/FalseLevelPanel.h"
#include "game/ui/PausePanel.h"
#include "game/ui/RevivePanel.h"
#include "game/ui/VictoryPanel.h"
#include "tests/ui/UiWorld.h"

namespace {

using uitest::UiWorld;

class EndRunTest : public UiWorld {
 protected:
  void SetUp() override {
    // The base set-up comes first, then map 1 is started, so each test begins in the middle of a
    // run.
    UiWorld::SetUp();
    PlayMap1();
  }
  VictoryPanel& victory() { return Of<VictoryPanel>(panels->victoryPanel); }
  std::vector<bool> LitStars() {
    std::vector<bool> lit;
    // Reads each star's own active flag, in list order.
    for (const auto& star : victory().listStar) lit.push_back(star->yellowStar->activeSelf());
    return lit;
  }
  void CollectStars(int stars) {
    for (int i = 0; i < stars; ++i) manager->SetStarInCurrentMap();
  }
};

class VictoryStarsTest : public EndRunTest, public ::testing::WithParamInterface<int> {};

TEST_P(VictoryStarsTest, StarsLightOneByOneWithTheirSound) {
  const int stars = GetParam();
  CollectStars(stars);
  int sounds = 0;
  engine::Subscription listen;
  manager->PlayerWinningMap();
  Until([&] { return On(panels->victoryPanel); });
  // Subscribed only once the panel is up, so sounds played on the way there are not counted.
  listen = RxManager::playAudioE.Subscribe([&](const engine::AudioClip*) { ++sounds; });
  EXPECT_EQ(LitStars(), (std::vector<bool>{false, false, false}));
  int frames = 0;
  // Takes a time since the panel opened, not a step. Rounding the total to a frame and stepping
  // only the difference keeps errors from adding up: 0.76 s is frame 46 and 0.84 s is frame 50.
  const auto runTo = [&](double seconds) {
    const int until = static_cast<int>(seconds * 60 + 0.5);
    Frames(until - frames);
    frames = until;
  };
  // Looks 0.04 s before and after each mark. Capping by the stars collected also covers the run
  // with none, which must stay dark and silent throughout.
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE("at " + std::to_string(0.8 * i) + " s");
    runTo(0.8 * i - 0.04);
    EXPECT_EQ(sounds, std::min(i - 1, stars));
    runTo(0.8 * i + 0.04);
    std::vector<bool> expected(3, false);
    for (int k = 0; k < std::min(i, stars); ++k) expected[static_cast<std::size_t>(k)] = true;
    EXPECT_EQ(LitStars(), expected);
    EXPECT_EQ(sounds, std::min(i, stars));
  }
  EXPECT_EQ(manager->GetDataStarInMap(1), stars) << "saved when the panel opened";
}

INSTANTIATE_TEST_SUITE_P(Stars, VictoryStarsTest, ::testing::Values(0, 3));

TEST_F(EndRunTest, TheBestScoreLabelKeepsTheOldBestWhileTheScoreCountsThisRun) {
  // A stored best far above this run, so the two labels cannot be mistaken for each other and the
  // win must not overwrite it.
  SavedProgress::Set(StoreKeys::KEY_DATA_SCORE_IN_MAP, 1, 100000);
  manager->SetScoreInCurrentMap(700);
  WinToVictory();
  const int run = manager->GetScoreCurrentMap();  // with the time bonus
  ASSERT_GT(run, 700);
  Seconds(1);
  const int halfway = std::stoi(victory().listStat[0]->text);
  EXPECT_GT(halfway, 0);
  EXPECT_LT(halfway, run) << "counting up over 2 s";
  // Brings the total to 2.1 s, just past the end of the count.
  Seconds(1.1);
  EXPECT_EQ(victory().listStat[0]->text, std::to_string(run));
  EXPECT_EQ(victory().listStat[1]->text, "100000");
  EXPECT_EQ(manager->GetDataScoreInMap(1), 100000);
}

TEST_F(EndRunTest, TheDoubleCoinButtonNeedsCoinsAndEnoughProgress) {
  struct Case {
    int coins, map;
    bool shown;
  };
  // No coins hides the button even at map 30, and coins alone do not help at map 9. Map 10 with
  // coins is the first case to pass both conditions.
  const Case cases[] = {{0, 30, false}, {5, 9, false}, {5, 10, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.coins) + " coins at Map " + std::to_string(c.map));
    // Closed first, so that opening it again below has to pick up the new coins and map.
    panels->SetActiveVictoryPanel(false);
    GameManager::coinCountInMap = c.coins;
    manager->SetMap(c.map);
    panels->SetActiveVictoryPanel(true);
    EXPECT_EQ(victory().buttonX2Coin->gameObject().activeSelf(), c.shown);
    // The label is filled in even when the button is hidden: "+0" for no coins, "+10" for five.
    EXPECT_EQ(victory().textx2Coin->text, "+" + std::to_string(c.coins * 2));
    EXPECT_EQ(victory().listStat[2]->text, std::to_string(c.coins));
  }
}

TEST_F(EndRunTest, DoubleCoinsCountTwiceTheMapsCoinsOnTopOfThemAfterTheVideo) {
  manager->AddCoin(15);
  // Map 10 is far enough for the double coin button to be offered.
  manager->SetMap(10);
  WinToVictory();
  const int before = manager->GetMoneyCurrent();
  Tap("VictoryPanel/PanelAds/Content/X2Coin");
  ASSERT_EQ(services.videos.size(), 1u);
  EXPECT_EQ(services.LastVideo(), RewardFor::ClaimCoinInSelectLevel);
  services.WatchVideo();
  EXPECT_FALSE(victory().buttonX2Coin->gameObject().activeSelf());
  Seconds(3.2);
  // Twice the 15 coins comes on top of a total taken after the win, so 30 more and not 15.
  EXPECT_EQ(manager->GetMoneyCurrent(), before + 30);
}

TEST_F(EndRunTest, NextMapAfterTheLastMapIsComingSoonAndTheLevelSelect) {
  // Map 159 gets the content of a playable map, written before LoadMap asks for it.
  WriteMap(159, maptest::PlayableMap(1).Json());
  manager->SetMap(159);
  manager->LoadMap(159);
  UntilPlaying(159);
  WinToVictory();
  Tap("VictoryPanel/PanelAds/Content/NextMap");
  EXPECT_EQ(notices, std::vector<std::string>{"Coming Soon!"});
  EXPECT_TRUE(On(panels->selectLevelPanel));
  EXPECT_FALSE(On(panels->victoryPanel));
  EXPECT_FALSE(On(panels->loadingPanel));
}

TEST_F(EndRunTest, NextMapLoadsTheFollowingMapBehindTheLoadingScreen) {
  WinToVictory();
  Tap("VictoryPanel/PanelAds/Content/NextMap");
  EXPECT_TRUE(On(panels->loadingPanel));
  UntilPlaying(2);
  EXPECT_FALSE(On(panels->victoryPanel));
}

TEST_F(EndRunTest, TheReviveCountdownDeclinesByItselfOnRealTime) {
  manager->OfferRevive();
  auto& revive = Of<RevivePanel>(panels->revivePanel);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_EQ(services.events, std::vector<std::string>{"PlayerDie 1 0"});
  EXPECT_EQ(revive.textCountDown->text, "5");
  EXPECT_FALSE(revive.buttonNoThanks->gameObject().activeSelf());
  // The time scale is zero, so only real time can move this countdown. The checks sit about 0.05 s
  // either side of the marks: the button at 2 s and the end at 5 s.
  Seconds(1.95);
  EXPECT_FALSE(revive.buttonNoThanks->gameObject().activeSelf()) << "not reachable for 2 s";
  EXPECT_EQ(revive.textCountDown->text, "4");
  Seconds(0.1);
  EXPECT_TRUE(revive.buttonNoThanks->gameObject().activeSelf());
  Seconds(2.9);
  EXPECT_EQ(revive.textCountDown->text, "1");
  EXPECT_TRUE(On(panels->revivePanel));
  Seconds(0.1);
  EXPECT_FALSE(On(panels->revivePanel));
  EXPECT_TRUE(On(panels->falseLevelPanel)) << "as if no thanks was tapped";
  EXPECT_EQ(engine::Time::timeScale(), 0) << "the failed-level panel holds the game still";
}

TEST_F(EndRunTest, ACountdownOfZeroDeclinesAtOnce) {
  Of<RevivePanel>(panels->revivePanel).numberCountDown = 0;
  manager->OfferRevive();
  // No frame is stepped after the offer, so the decline has to happen within the call itself.
  EXPECT_FALSE(On(panels->revivePanel));
  EXPECT_TRUE(On(panels->falseLevelPanel));
  EXPECT_EQ(engine::Time::timeScale(), 0);
}

TEST_F(EndRunTest, AWatchedReviveVideoRespawnsAndClosesBothPanels) {
  manager->OfferRevive();
  // Remembered so that only the respawn caused by the video is counted.
  const int resets = hero->resets;
  Tap("RevivePanel/PanelAds/Content/Revive");
  ASSERT_EQ(services.LastVideo(), RewardFor::Revive);
  services.WatchVideo();
  EXPECT_EQ(hero->resets, resets + 1) << "respawned";
  EXPECT_FALSE(On(panels->revivePanel));
  EXPECT_FALSE(On(panels->falseLevelPanel));
  EXPECT_EQ(engine::Time::timeScale(), 1);
  // Longer than the five-second countdown, which would have opened the failed-level panel by now
  // had it kept running.
  Seconds(6);
  EXPECT_FALSE(On(panels->falseLevelPanel)) << "the countdown stopped with the revive";
}

TEST_F(EndRunTest, SkippingFromPauseSavesTheStarsSoFarAndPaysTheTimeBonus) {
  // A better result is already stored, so the check for 2 below proves that a skip overwrites it
  // instead of keeping the higher one.
  SavedProgress::Set(StoreKeys::KEY_DATA_STAR_IN_MAP, 1, 3);
  CollectStars(2);
  manager->SetScoreInCurrentMap(300);
  Seconds(2);
  const int left = manager->GetCurrentTime();
  Tap("GamePlayPanel/PanelAds/Pause");
  Tap("PausePanel/PanelAds/Content/SkipLevel");
  ASSERT_EQ(services.LastVideo(), RewardFor::SkipLevel);
  services.WatchVideo();
  EXPECT_EQ(services.events, std::vector<std::string>{"Lv_Skip 1"});
  EXPECT_FALSE(On(panels->pausePanel));
  // The victory panel does not have to open in the frame the video ends, so the test steps until
  // it does.
  Until([&] { return On(panels->victoryPanel); });
  EXPECT_EQ(manager->GetDataStarInMap(1), 2) << "fewer than before, as collected";
  // Each second left on the clock pays 5 points on top of the 300.
  EXPECT_EQ(manager->GetScoreCurrentMap(), 300 + left * 5);
  EXPECT_EQ(manager->Map(), 2);
}

TEST_F(EndRunTest, ClosingThePauseByTappingResumesTheCountdownWhereItStood) {
  Tap("GamePlayPanel/PanelAds/Pause");
  auto& pause = Of<PausePanel>(panels->pausePanel);
  EXPECT_EQ(pause.textNumberLevel->text, "Level 1");
  EXPECT_EQ(engine::Time::timeScale(), 0);
  const int left = manager->GetCurrentTime();
  Seconds(3);
  // Three seconds passed with the time scale at zero, so the map's countdown must not have moved.
  EXPECT_EQ(manager->GetCurrentTime(), left);
  EXPECT_NEAR(pause.content->transform().localScale().x, 1, 1e-3) << "popped in on real time";
  // Off the dialog: the dimmer takes the tap.
  engine::InputSystem::Current().QueuePointer({1, engine::PointerPhase::Down, {20, 360}});
  // Press and release are queued at one point before the frame runs, so that single frame sees a
  // whole tap.
  engine::InputSystem::Current().QueuePointer({1, engine::PointerPhase::Up, {20, 360}});
  Frames(1);
  EXPECT_FALSE(On(panels->pausePanel));
  EXPECT_EQ(engine::Time::timeScale(), 1);
  // Just over one second, enough for one tick. Time spent paused must not be charged on top of it.
  Seconds(1.05);
  EXPECT_EQ(manager->GetCurrentTime(), left - 1);
}

TEST_F(EndRunTest, TheMainMenuFromPauseEndsTheMap) {
  Tap("GamePlayPanel/PanelAds/Pause");
  Tap("PausePanel/PanelAds/Content/Main");
  EXPECT_TRUE(On(panels->mainPanel));
  EXPECT_FALSE(On(panels->gameplayPanel));
  EXPECT_FALSE(On(panels->pausePanel));
  // -1 means that no map is being played.
  EXPECT_EQ(manager->IsPlayingMap(), -1);
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(EndRunTest, TheFailedLevelPanelSkipsByVideoOrGoesToTheLevelSelect) {
  Seconds(1);
  manager->OfferRevive();
  // The no-thanks button stays hidden for the first 2 s, so an earlier tap would find nothing to
  // press.
  Seconds(2.1);
  Tap("RevivePanel/PanelAds/Content/NoThanks");
  ASSERT_TRUE(On(panels->falseLevelPanel));
  // Only the newest event is compared, since the death was logged before it.
  EXPECT_EQ(services.events.back(), "Lv_Fail 1 0");
  Tap("FalseLevelPanel/PanelAds/Content/NextLevel");
  services.WatchVideo();
  EXPECT_FALSE(On(panels->falseLevelPanel));
  Until([&] { return On(panels->victoryPanel); });
  EXPECT_EQ(manager->Map(), 2) << "the skipped map counts as won";
}

TEST_F(EndRunTest, TheFailedLevelsLevelSelectStopsTheCountdownAndHidesTheHud) {
  // Opens the failed level directly, without going through the revive offer.
  panels->ShowFailedLevel();
  Tap("FalseLevelPanel/PanelAds/Content/SelectLevel");
  EXPECT_TRUE(On(panels->selectLevelPanel));
  EXPECT_FALSE(On(panels->gameplayPanel));
  const int left = manager->GetCurrentTime();
  Seconds(2);
  EXPECT_EQ(manager->GetCurrentTime(), left);
}

TEST_F(EndRunTest, ReplayFromTheFailedLevelAsksForItsInterstitial) {
  // The stored interval has to reach the ad call, which the fake records as "interstitial every
  // 30".
  SavedProgress::Set(StoreKeys::SHOW_INTER_RESTART, 30);
  panels->ShowFailedLevel();
  Tap("FalseLevelPanel/PanelAds/Content/Replay");
  EXPECT_EQ(services.calls, std::vector<std::string>{"interstitial every 30"});
  EXPECT_TRUE(On(panels->transitionPanel));
  UntilPlaying(1);
}

}  // namespace
