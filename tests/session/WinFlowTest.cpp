/*
 * Walks through what happens from the moment a map is won: score, progress, hero immunity and the
 * panels that open one after another. The win starts at once but finishes after a wait, so tests
 * either let about 2.4 seconds pass or interrupt the wait with another load. The recorded panel
 * names give the order of events. The last tests look at the states around it, namely which map
 * counts as being played and what a new load resets.
 */
#include <gtest/gtest.h>

#include "game/core/SavedProgress.h"
#include "game/core/StoreKeys.h"
#include "tests/session/SessionFixture.h"

namespace {

using sessiontest::SessionTest;

class WinFlowTest : public SessionTest {
 protected:
  /// Plays map `map` with `Map` at `unlocked` up to the end of the victory wait.
  void WinMap(int map, int unlocked) {
    WriteMap(map, maptest::PlayableMap(1).Json());
    manager->SetMap(unlocked);
    Load(map);
    // Loading opens panels of its own, such as the hud, so the record is cleared to leave just
    // those of the win.
    panels.opened.clear();
    manager->PlayerWinningMap();
    Seconds(2.4);
  }
};

TEST_F(WinFlowTest, TheWinSequenceBlocksInputCelebratesThenOpensTheNextPanel) {
  WinMap(1, 1);
  // The order matters: the blocker goes up before the hud is taken away and comes down before the
  // victory panel opens, so that the panel can be used.
  const std::vector<std::string> expected = {"blocker on", "hud off", "blocker off", "victory"};
  EXPECT_EQ(panels.opened, expected);
  EXPECT_TRUE(hero->noDie) << "immune to death during the celebration";
  EXPECT_EQ(manager->Map(), 2);
  EXPECT_EQ(manager->outcome(), SessionOutcome::Won);
}

TEST_F(WinFlowTest, WinningUnlocksOnlyTheNewestMap) {
  struct Case {
    int map, unlocked, after;
    std::string panel;
  };
  // Progress rises by one only when the map won equals the one unlocked: 158 with 158 gives 159,
  // while 20 with 40 stays at 40. Setting it per row also lowers it, as from 160 to 40 between the
  // second and third.
  const Case cases[] = {
      {158, 158, 159, "victory"},
      {159, 159, 160, "victory"},
      {20, 40, 40, "victory"},      // an older map: no new skin, nothing unlocked
      {4, 4, 5, "new skin 1"},      // the skin table unlocks Ninja at 4
      {24, 30, 30, "victory"},      // its skin comes only when 24 is the newest
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("map " + std::to_string(c.map) + " with Map " + std::to_string(c.unlocked));
    WinMap(c.map, c.unlocked);
    EXPECT_EQ(manager->Map(), c.after);
    ASSERT_FALSE(panels.opened.empty());
    EXPECT_EQ(panels.opened.back(), c.panel);
  }
}

TEST_F(WinFlowTest, TheRatePromptComesFirstAfterTheMapsThatAskForIt) {
  WinMap(6, 6);
  EXPECT_EQ(panels.opened.back(), "rate");
  EXPECT_EQ(manager->Map(), 6) << "the win waits for the prompt to close";
  ASSERT_TRUE(panels.rateClosed);
  // Closing the prompt carries the win on within this call: the panel opens and progress moves
  // from 6 to 7 without another frame.
  panels.rateClosed();
  EXPECT_EQ(panels.opened.back(), "victory");
  EXPECT_EQ(manager->Map(), 7);

  WinMap(7, 7);
  EXPECT_EQ(panels.opened.back(), "victory");

  SavedProgress::Mark(StoreKeys::KEYRATE);
  WinMap(14, 14);
  EXPECT_EQ(panels.opened.back(), "victory") << "a player who rated is never asked again";
}

TEST_F(WinFlowTest, ASecondWinInTheSameRunChangesNothing) {
  WriteMap(1, maptest::PlayableMap(1).Json());
  Load(1);
  manager->PlayerWinningMap();
  // Read after the first win, so the time bonus is already in it. A second payment would make the
  // later score differ.
  const int score = manager->scoreInCurrentMap;
  manager->PlayerWinningMap();
  Seconds(2.4);
  EXPECT_EQ(manager->scoreInCurrentMap, score);
  EXPECT_EQ(std::count(panels.opened.begin(), panels.opened.end(), "victory"), 1);
  EXPECT_EQ(manager->Map(), 2);
}

TEST_F(WinFlowTest, LoadingAMapCancelsWhatTheReplacedRunStillHadPending) {
  WriteMap(1, maptest::PlayableMap(1).Json());
  WriteMap(2, maptest::PlayableMap(1).Json());
  Load(1);
  manager->PlayerWinningMap();
  const int resets = hero->resets;
  // Replaces the run while its victory wait is still going on. The hero is reset inside this call,
  // before the new map has finished loading.
  manager->LoadMap(2);
  EXPECT_EQ(hero->resets, resets + 1) << "the hero's pending death decision is dropped at once";
  Seconds(3);
  EXPECT_FALSE(panels.Has("victory")) << "the replaced run's victory never opens";
  EXPECT_EQ(manager->IsPlayingMap(), 2);
  // Progress is still 1, because the unlocking belonged to the cancelled part of the win.
  EXPECT_EQ(manager->Map(), 1);
}

TEST_F(WinFlowTest, IsPlayingMapFollowsTheMapObjectWhileReplayKeepsItsNumber) {
  EXPECT_EQ(manager->IsPlayingMap(), -1) << "before the first load";
  WriteMap(3, maptest::PlayableMap(1).Json());
  Load(3);
  EXPECT_EQ(manager->IsPlayingMap(), 3);
  manager->DestroyMapCurrent();
  // The map object goes away at the end of the frame, so the number is checked one frame later.
  Frames(1);
  EXPECT_EQ(manager->IsPlayingMap(), -1) << "the victory panel destroyed the map";
  EXPECT_FALSE(heroObject->activeSelf());
  // There is no map object now, so the replay has to use the remembered number, 3. It also
  // switches the hero back on.
  manager->ReplayCurrentMap();
  EXPECT_TRUE(panels.Has("transition"));
  Until([&] { return manager->IsPlayingMap() == 3; });
  EXPECT_TRUE(heroObject->activeSelf());
}

TEST_F(WinFlowTest, TheHeroStartsAtTheStartPointAndTheHudShowsZeros) {
  WriteMap(1, maptest::PlayableMap(1).Json());
  // The position and score are set to values a new run must not keep, so the checks show that the
  // load replaced them.
  heroObject->transform().SetPosition({50, 50, 0});
  manager->scoreInCurrentMap = 7;
  Load(1);
  EXPECT_EQ(heroObject->transform().position(), engine::Vec3(2, 3, 0));
  EXPECT_GE(hero->skins, 1);
  EXPECT_TRUE(panels.Has("hud on"));
  EXPECT_EQ(manager->scoreInCurrentMap, 0);
}

}  // namespace
