/*
 * Follows the loading screen from the start of the game to where it leads: map 1 on a fresh
 * install, the main menu for a returning player. The tests also watch services.loadingShowing,
 * which has to go off whichever way the screen is closed.
 */
#include <gtest/gtest.h>

#include "game/ui/LoadingPanel.h"
#include "tests/ui/UiWorld.h"

namespace {

using uitest::UiWorld;

TEST_F(UiWorld, AFreshInstallGoesFromTheLoadingScreenStraightIntoMap1) {
  Build();
  EXPECT_TRUE(On(panels->loadingPanel)) << "the game opens on the loading screen";
  EXPECT_TRUE(services.loadingShowing) << "app-open ads wait for it";
  UntilPlaying(1);
  EXPECT_FALSE(On(panels->mainPanel));
  EXPECT_FALSE(On(panels->loadingPanel));
  EXPECT_FALSE(services.loadingShowing);
  EXPECT_EQ(manager->Map(), 1);
}

TEST_F(UiWorld, AReturningPlayerLandsInTheMainMenu) {
  BuildToMainMenu();
  EXPECT_EQ(manager->IsPlayingMap(), -1) << "no map is loaded";
  EXPECT_FALSE(On(panels->gameplayPanel));
}

TEST_F(UiWorld, TheLoadingPanelWithoutAnEndActionChangesNothing) {
  BuildToMainMenu();
  bool started = false;
  // The first argument is the empty end action. The second would set started, so the flag shows
  // whether the call was dropped as a whole.
  panels->SetActiveLoadingPanel({}, [&] { started = true; });
  Frames(1);
  EXPECT_FALSE(On(panels->loadingPanel));
  EXPECT_FALSE(started) << "not even the start action runs";
  EXPECT_TRUE(On(panels->mainPanel));
}

TEST_F(UiWorld, TheLoadingLabelCountsItsDotsOnGameTime) {
  Build();
  auto* loading = panels->loadingPanel->GetComponent<LoadingPanel>();
  // Begins with the text before any step, so five steps give six entries. After three dots the
  // label goes back to one, not to none.
  std::vector<std::string> seen{loading->textLoading->text};
  for (int step = 0; step < 5; ++step) {
    Seconds(LoadingPanel::kDotSeconds);
    seen.push_back(loading->textLoading->text);
  }
  const std::vector<std::string> expected = {"Loading", "Loading.", "Loading..", "Loading...", "Loading.", "Loading.."};
  EXPECT_EQ(seen, expected);
}

}  // namespace

namespace {

TEST_F(UiWorld, ALoadingScreenTakenDownBeforeItsEndLetsAppOpenAdsShowAgain) {
  Build();
  ASSERT_TRUE(services.loadingShowing);
  // Switching the object off skips the normal end of loading, so the flag has to be cleared by the
  // panel going off.
  panels->loadingPanel->SetActive(false);  // a map opened directly
  EXPECT_FALSE(services.loadingShowing);
}

}  // namespace
