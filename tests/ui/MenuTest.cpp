/*
 * Exercises the main menu and the level select as a returning player meets them. A test sets the
 * saved progress or the newest map, opens a panel, taps its way through and reads the buttons,
 * notices and recorded services. Look condenses a level button to a short string, so one
 * comparison covers colour, number and stars. The skin on show lives in the static
 * MainPanel::currentIDSkin; a test that writes it directly must call UpdateUISkeleton to bring the
 * menu in line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/SavedProgress.h"
#include "game/core/StoreKeys.h"
#include "game/ui/ButtonLevel.h"
#include "game/ui/MainPanel.h"
#include "game/ui/SelectLevelPanel.h"
#include "tests/ui/UiWorld.h"

namespace {

using uitest::UiWorld;

class MenuTest : public UiWorld {
 protected:
  /// The level select as a returning player with `map` as the highest unlocked map opens it.
  void OpenLevelSelect(int map) {
    BuildToMainMenu();
    // Set before the tap, because the level select picks its page and colours when it opens.
    manager->SetMap(map);
    Tap("MainPanel/PanelAds/Play");
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(On(panels->selectLevelPanel));
  }
  SelectLevelPanel& select() { return Of<SelectLevelPanel>(panels->selectLevelPanel); }
  // The index is the place on the current page, counted from 0: on the page that starts at 16,
  // index 2 is map 18.
  ButtonLevel& Button(std::size_t index) { return *select().listButtonLevel[index]; }
  /// "yellow", "green" or "gray", with the number when it shows and the lit stars.
  static std::string Look(ButtonLevel& button) {
    // Yellow is looked at first and gray is simply what remains, so the gray object itself is not
    // read.
    std::string look = button.yellow->activeSelf() ? "yellow" : button.green->activeSelf() ? "green" : "gray";
    if (button.textLevel->gameObject().activeSelf()) look += " " + button.textLevel->text;
    // A hidden star row adds nothing, which keeps it distinct from a visible row with no star lit,
    // " *0".
    if (button.parrentListStar->activeSelf()) {
      int lit = 0;
      for (const auto& star : button.listStar) lit += star->yellowStar->activeSelf() ? 1 : 0;
      look += " *" + std::to_string(lit);
    }
    return look;
  }
  MainPanel& menu() { return Of<MainPanel>(panels->mainPanel); }
  static bool Shown(const engine::Ref<engine::Button>& button) { return button->gameObject().activeSelf(); }
};

TEST_F(MenuTest, TheLevelSelectOpensOnThePageOfTheNewestMap) {
  struct Case {
    int map;
    int page, first;
    std::string newest;
    bool back;
  };
  // With 15 maps a page, the page is (map - 1) / 15: 14 / 15 = 0, 15 / 15 = 1 and 159 / 15 = 10,
  // whose first map is 10 * 15 + 1 = 151. Map 160 stands for everything won, as the last map is
  // 159, so the newest button is a yellow one.
  const Case cases[] = {{15, 0, 1, "green 15", false}, {16, 1, 16, "green 16", true}, {160, 10, 151, "yellow 159", true}};
  BuildToMainMenu();
  for (const Case& c : cases) {
    SCOPED_TRACE("Map " + std::to_string(c.map));
    // Closed and opened again for each case, since the page is chosen on opening.
    panels->SetActiveSelectLevelPanel(false);
    manager->SetMap(c.map);
    panels->SetActiveSelectLevelPanel(true);
    EXPECT_EQ(select().indexCurrentPage, c.page);
    EXPECT_EQ(select().fisrtLevelInPage, c.first);
    EXPECT_EQ(select().buttonBack->gameObject().activeSelf(), c.back);
    EXPECT_TRUE(select().buttonNext->gameObject().activeSelf());
    // Map 15 gives index 14, map 16 gives 0, and 160 is capped to 159, which gives 158 % 15 = 8.
    const int newestIndex = (std::min(c.map, 159) - 1) % 15;
    // Only the start is compared, because a won button also carries its stars, as in "yellow 159
    // *0".
    EXPECT_EQ(Look(Button(static_cast<std::size_t>(newestIndex))).substr(0, c.newest.size()), c.newest);
  }
}

TEST_F(MenuTest, ButtonsShowWonNewestAndLockedMapsWithTheirStars) {
  SavedProgress::Set(StoreKeys::KEY_DATA_STAR_IN_MAP, 16, 3);
  SavedProgress::Set(StoreKeys::KEY_DATA_STAR_IN_MAP, 17, 1);
  SavedProgress::Set(StoreKeys::KEY_DATA_STAR_IN_MAP, 30, 2);  // not won yet: its stars do not count on the button
  OpenLevelSelect(18);
  EXPECT_EQ(Look(Button(0)), "yellow 16 *3");
  EXPECT_EQ(Look(Button(1)), "yellow 17 *1");
  EXPECT_EQ(Look(Button(2)), "green 18");
  EXPECT_EQ(Look(Button(3)), "gray");
  // 3 + 1 + 2 = 6 of 15 * 3 = 45. The page total counts the stars of map 30 although its button
  // shows none.
  EXPECT_EQ(select().textTotalStarInCurrentPage->text, "6/45") << "the page's saved stars, 16 to 30";
}

TEST_F(MenuTest, PagingPastTheLastMapShowsLockedButtonsThatAreComingSoon) {
  OpenLevelSelect(160);
  Tap("SelectLevelPanel/PanelAds/Next");
  EXPECT_EQ(select().fisrtLevelInPage, 166);
  EXPECT_EQ(Look(Button(0)), "gray");
  Tap("SelectLevelPanel/PanelAds/Back");
  EXPECT_EQ(Look(Button(8)), "yellow 159 *0");
  EXPECT_EQ(Look(Button(9)), "green 160");
  // Button names count from 1, so Level10 is index 9, the green 160. It looks open, yet there is
  // no such map to load, hence the notice.
  Tap("SelectLevelPanel/PanelAds/Levels/Level10");
  EXPECT_EQ(notices, std::vector<std::string>{"Coming Soon!"});
  EXPECT_FALSE(On(panels->loadingPanel));
}

TEST_F(MenuTest, ALockedLevelDoesNothingAndAWonOneLoads) {
  // With map 2 as the newest, level 3 is locked and level 1 is won.
  OpenLevelSelect(2);
  Tap("SelectLevelPanel/PanelAds/Levels/Level3");
  EXPECT_FALSE(On(panels->loadingPanel));
  EXPECT_TRUE(On(panels->selectLevelPanel));
  Tap("SelectLevelPanel/PanelAds/Levels/Level1");
  EXPECT_TRUE(On(panels->loadingPanel));
  UntilPlaying(1);
  EXPECT_FALSE(On(panels->selectLevelPanel));
}

TEST_F(MenuTest, PlayNextLoadsTheNewestMapUntilEveryMapIsWon) {
  // Map 159 needs a file here to be loadable; the content of a simple playable map is enough.
  WriteMap(159, maptest::PlayableMap(1).Json());
  OpenLevelSelect(160);
  Tap("SelectLevelPanel/PanelAds/NextMap");
  EXPECT_EQ(notices, std::vector<std::string>{"Coming Soon!"});
  EXPECT_FALSE(On(panels->loadingPanel));
  // Changed while the panel stays open: the button must read the newest map at the tap, not at the
  // opening.
  manager->SetMap(159);
  Tap("SelectLevelPanel/PanelAds/NextMap");
  UntilPlaying(159);
  EXPECT_FALSE(On(panels->selectLevelPanel));
}

TEST_F(MenuTest, TheCoinVideoGrantsItsCoinsThroughTheFloatingLabel) {
  OpenLevelSelect(3);
  EXPECT_EQ(select().textCoinWatchAds->text, "+100");
  const int before = manager->GetMoneyCurrent();
  Tap("SelectLevelPanel/PanelAds/WatchAds");
  EXPECT_EQ(services.LastVideo(), RewardFor::ClaimCoinInSelectLevel);
  services.WatchVideo();
  // Leaves time for the label to finish, after which the full 100 must have arrived.
  Seconds(3.2);
  EXPECT_EQ(manager->GetMoneyCurrent(), before + 100);
}

TEST_F(MenuTest, BrowsingOntoAnOwnedSkinEquipsIt) {
  BuildToMainMenu();
  EXPECT_FALSE(manager->IsOnwedSkin(MainPanel::currentIDSkin)) << "the menu opens on a skin to try";
  // Written past the arrows, so the menu has to be redrawn by hand on the next line.
  MainPanel::currentIDSkin = 5;  // Cowboy, for coins
  menu().UpdateUISkeleton();
  EXPECT_TRUE(Shown(menu().buttonTrySkin));
  // One step from 5 to 6. The skin is already owned, so arriving on it is enough to equip it.
  Tap("MainPanel/PanelAds/Stage/RightSkin");  // King, everyone's
  EXPECT_EQ(MainPanel::currentIDSkin, 6);
  EXPECT_EQ(manager->GetCurrentSkinEquip(), 6);
  EXPECT_FALSE(Shown(menu().buttonTrySkin));
  EXPECT_EQ(menu().skeleton->initialSkinName, "king");
  Tap("MainPanel/PanelAds/Play");
  EXPECT_EQ(manager->GetCurrentSkinEquip(), 6) << "leaving the menu keeps it";
}

TEST_F(MenuTest, TryingAnUnownedSkinWaitsForTheVideoAndThenHidesTheButton) {
  BuildToMainMenu();
  MainPanel::currentIDSkin = 2;
  menu().UpdateUISkeleton();
  Tap("MainPanel/PanelAds/Stage/TrySkin");
  // -1 stands for no trial skin.
  EXPECT_EQ(manager->GetIDTrySkin(), -1) << "nothing before the video is watched";
  ASSERT_EQ(services.LastVideo(), RewardFor::TrySkinInMainPanel);
  services.WatchVideo();
  EXPECT_EQ(manager->GetIDTrySkin(), 2);
  EXPECT_FALSE(Shown(menu().buttonTrySkin));
  // Left and right again ends on skin 2, so the redraw made by the arrows must not bring the
  // button back.
  Tap("MainPanel/PanelAds/Stage/LeftSkin");
  Tap("MainPanel/PanelAds/Stage/RightSkin");
  EXPECT_FALSE(Shown(menu().buttonTrySkin)) << "the pending trial skin offers no second try";
}

TEST_F(MenuTest, TheArrowsStopAtTheEndsOfTheSkinList) {
  BuildToMainMenu();
  const int last = static_cast<int>(manager->GetDataSkin().size()) - 1;
  struct Case {
    int skin;
    bool left, right;
  };
  for (const Case c : {Case{0, false, true}, Case{7, true, true}, Case{last, true, false}}) {
    SCOPED_TRACE(c.skin);
    MainPanel::currentIDSkin = c.skin;
    menu().UpdateUISkeleton();
    EXPECT_EQ(Shown(menu().buttonLeftSkin), c.left);
    EXPECT_EQ(Shown(menu().buttonRightSkin), c.right);
  }
}

TEST_F(MenuTest, WithEverySkinOwnedTheMenuShowsTheEquippedOneAndNoTry) {
  // Ownership and the equipped skin are set before the menu is built, because the menu picks the
  // skin to show as it opens.
  for (const DataSkin& skin : manager->GetDataSkin()) manager->OwnedSkin(skin.idSkin);
  manager->SetCurrentSkinEquip(10);
  BuildToMainMenu();
  EXPECT_EQ(MainPanel::currentIDSkin, 10);
  EXPECT_FALSE(Shown(menu().buttonTrySkin));
}

TEST_F(MenuTest, TheMainMenuPlaysItsMusicAndOpensTheLevelSelect) {
  BuildToMainMenu();
  EXPECT_EQ(services.music, "main");
  // Only the latest snapshot counts; those requested on the way to the menu do not matter.
  EXPECT_EQ(services.snapshots.back(), "Menu 1.0");
  Tap("MainPanel/PanelAds/Play");
  EXPECT_FALSE(On(panels->mainPanel));
  EXPECT_TRUE(On(panels->selectLevelPanel));
  Tap("SelectLevelPanel/PanelAds/BackToMain");
  EXPECT_TRUE(On(panels->mainPanel));
}

}  // namespace
