// The main menu and the level select, over the game's sky, and the shared hero and star pieces.
#include <string>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/SkeletonGraphicRenderer.h"
#include "engine/gui/GridLayoutGroup.h"
#include "game/core/GameSkins.h"
#include "game/core/PlayAudioClick.h"
#include "game/core/SkinSkeletonLookup.h"
#include "game/ui/ButtonLevel.h"
#include "game/ui/ButtonMoney.h"
#include "game/ui/GameUiLayout.h"
#include "game/ui/MainPanel.h"
#include "game/ui/SelectLevelPanel.h"
#include "game/ui/StarInButtonSelectLevel.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiKit.h"

using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
using namespace UiAnchor;

namespace {

// 20 tiles at a spacing of 100 have centres from -950 to 950, so the strip is about 2000 units
// wide.
constexpr int kTilesAcross = 20;

}  // namespace

// Adds the layers from back to front: sky, clouds, far hills, near hills, grass. Both menus call
// it before they add their own content, which keeps the scenery first among the panel's children.
// Aspect is not preserved, so each picture fills the exact size given here.
GameObject& GameUiLayout::Scenery(GameObject& panel) {
  UiKit::Backdrop("Sky", panel, UiKit::kSky);
  GameObject& scenery = UiKit::Fill("Scenery", panel);
  UiKit::Picture("Clouds", scenery, "background/clouds", {0.5f, 1}, {1800, 300}, {0, -150}).preserveAspect = false;
  UiKit::Picture("HillsFar", scenery, "background/hills_far", kBottom, {1900, 330}, {0, 230}).preserveAspect = false;
  UiKit::Picture("HillsNear", scenery, "background/hills_near", kBottom, {1900, 270}, {0, 170}).preserveAspect = false;
  for (int i = 0; i < kTilesAcross; ++i) {
    // Half a spacing is added because the count is even, which centres the strip: tile 0 lands at
    // -950, tile 10 at 50 and tile 19 at 950.
    const float x = 100.0f * static_cast<float>(i - kTilesAcross / 2) + 50;
    // A unit wider than their spacing: no seam between tiles on any scale.
    UiKit::Picture("Grass", scenery, "world/ground_top", kBottom, {102, 100}, {x, 50}).preserveAspect = false;
  }
  return scenery;
}

// The node is 1 by 1 and the scale does the sizing, so one skeleton unit becomes `scale` units of
// the parent; the main menu passes 190.
GameObject& GameUiLayout::HeroView(GameObject& parent, float anchorX, float anchorY, float x, float y, float scale) {
  GameObject& hero = UiKit::Node("Hero", parent, {anchorX, anchorY}, {1, 1}, {x, y});
  hero.transform().SetLocalScale({scale, scale, 1});
  auto& view = hero.AddComponent<engine::SkeletonGraphic>();
  // Data set 0 and the default skin are only the starting look. The main menu dresses this same
  // skeleton through ChangeSkinGraphic each time it is shown.
  view.skeletonDataAsset = engine::SkeletonData::Load(SkinSkeletonLookup::DataSetPath(0));
  view.initialSkinName = std::string(GameSkins::nameDataSkinDefault);
  view.startingAnimation = "idle_mainMenu";
  hero.AddComponent<engine::SkeletonGraphicRenderer>();
  return hero;
}

// Slots are centred on the row at -spacing, 0 and +spacing. The level buttons pass a size of 34
// and a spacing of 36, which gives -36, 0 and 36 in a row 108 wide, with gaps of 2 between stars.
GameObject& GameUiLayout::StarRow(GameObject& parent, float size, float spacing, float y) {
  GameObject& row = UiKit::Node("Stars", parent, kTop, {3 * spacing, size}, {0, y});
  for (int i = 0; i < 3; ++i) {
    GameObject& slot =
        UiKit::Node("Star" + std::to_string(i + 1), row, kCentre, {size, size}, {spacing * static_cast<float>(i - 1), 0});
    auto& star = slot.AddComponent<StarInButtonSelectLevel>();
    // Both pictures have the same size and place, so the star component must hold both before its
    // state is set below.
    star.grayStar = &UiKit::Picture("Gray", slot, "ui/star_off", kCentre, {size, size}).gameObject();
    star.yellowStar = &UiKit::Picture("Yellow", slot, "ui/star_on", kCentre, {size, size}).gameObject();
    star.SetStateStar(false);
  }
  return row;
}

namespace {

// Shared by both menus. The main menu keeps the returned button so that its own Awake can attach
// the shop to it; the level select does not use the result.
engine::Button& CoinButton(GameObject& parent) {
  engine::Button& button = UiKit::Button("Coin", parent, "ui/bar_back", kTopLeft, {200, 62}, {130, -52});
  UiKit::Picture("Icon", button.gameObject(), "world/coin", {0, 0.5f}, {42, 52}, {30, 0});
  UiKit::Picture("Plus", button.gameObject(), "ui/btn_square", {1, 0.5f}, {44, 44}, {-24, 0});
  UiKit::Text("PlusSign", button.gameObject(), "+", {1, 0.5f}, {44, 44}, {-24, 3}, 32);
  auto& money = button.gameObject().AddComponent<ButtonMoney>();
  // Starts empty, because the amount belongs to the ButtonMoney component that receives this
  // label.
  money.text = &UiKit::Text("Text", button.gameObject(), "", kCentre, {110, 56}, {-6, 0}, 28);
  return button;
}

// Builds one cell of the level grid. The index counts from 0 while the object names count from 1,
// so index 0 becomes "Level1". The three coloured plates lie on top of each other at full cell
// size, and ButtonLevel gets a reference to each one.
void LevelButton(GameObject& grid, int index) {
  GameObject& cell = UiKit::Node("Level" + std::to_string(index + 1), grid, kTopLeft, {132, 118});
  // A fully transparent image covers the whole cell, so the cell has a graphic of its own
  // whichever plate is switched on.
  engine::Image& hit = cell.AddComponent<engine::Image>();
  hit.color = engine::Color::Clear();
  auto& button = cell.AddComponent<engine::Button>();
  cell.AddComponent<PlayAudioClick>();
  auto& level = cell.AddComponent<ButtonLevel>();
  level.thisButton = &button;
  level.yellow = &UiKit::Frame("Yellow", cell, "ui/level_yellow", kCentre, {132, 118}).gameObject();
  level.green = &UiKit::Frame("Green", cell, "ui/level_green", kCentre, {132, 118}).gameObject();
  level.gray = &UiKit::Frame("Gray", cell, "ui/level_gray", kCentre, {132, 118}).gameObject();
  // A child of the gray plate, so the lock appears and disappears with it.
  UiKit::Picture("Lock", *level.gray, "ui/icon_lock", kCentre, {58, 58}, {0, 4});
  // The button's target is the yellow plate, since a tint on the clear image would not be seen.
  button.targetGraphic = level.yellow->GetComponent<engine::Image>();
  level.textLevel = &UiKit::Text("Number", cell, "1", kCentre, {120, 60}, {0, 16}, 40);
  // Hangs 88 below the top of the 118 high cell, under the number.
  GameObject& stars = GameUiLayout::StarRow(cell, 34, 36, -88);
  level.parrentListStar = &stars;
  // StarRow makes its slots from left to right, so entry 0 of the list is the left star.
  for (std::size_t i = 0; i < stars.childCount(); ++i) {
    level.listStar.emplace_back(stars.GetChild(i)->GetComponent<StarInButtonSelectLevel>());
  }
}

}  // namespace

void GameUiLayout::MainPanel(GameObject& canvas, UIManager& panels) {
  GameObject& panel = UiKit::Panel("MainPanel", canvas);
  // The leading colons are needed: inside this function the plain name means the layout function
  // itself, not the component. The component's Awake wires only the buttons it finds set, so the
  // references below must be filled in before it runs.
  auto& menu = panel.AddComponent<::MainPanel>();
  Scenery(panel);
  // The menu's content hangs under this area and not under the panel, and the same rectangle is
  // later handed to ShowBannerBottom. The scenery stays outside it, directly on the panel.
  engine::RectTransform& adsArea = UiKit::BannerArea(panel);
  GameObject& area = adsArea.gameObject();
  menu.panelAds = &adsArea;
  UiKit::Text("Title", area, "QUIMO RUN", kTop, {700, 110}, {0, -80}, 86, TextAnchor::MiddleCenter, UiKit::kGold)
      .outline = 6;
  GameObject& stage = UiKit::Node("Stage", area, kCentre, {560, 400}, {-190, -40});
  menu.skeleton = HeroView(stage, 0.5f, 0.5f, 0, -126, 190).GetComponent<engine::SkeletonGraphic>();
  // The arrows belong to the stage, so they move together with the hero; at 200 either side and 96
  // wide they stay inside its width of 560.
  menu.buttonLeftSkin =
      &UiKit::IconButton("LeftSkin", stage, "ui/btn_round", "ui/icon_arrow_left", kCentre, 96, {-200, 0});
  menu.buttonRightSkin =
      &UiKit::IconButton("RightSkin", stage, "ui/btn_round", "ui/icon_arrow_right", kCentre, 96, {200, 0});
  menu.buttonTrySkin = &UiKit::CaptionButton("TrySkin", stage, "ui/button_orange", "TRY", "ui/icon_video", kBottom,
                                             {210, 78}, {0, -8});
  menu.buttonPlay = &UiKit::CaptionButton("Play", area, "ui/button_frame", "PLAY", "ui/icon_next", kCentre, {300, 120},
                                          {300, -40});
  menu.buttonCoin = &CoinButton(area);
  panels.mainPanel = &panel;
}

void GameUiLayout::SelectLevelPanel(GameObject& canvas, UIManager& panels) {
  GameObject& panel = UiKit::Panel("SelectLevelPanel", canvas);
  Scenery(panel);
  engine::RectTransform& adsArea = UiKit::BannerArea(panel);
  GameObject& area = adsArea.gameObject();
  // Made before the panel's component, so it finds its 15 buttons when it wakes.
  GameObject& grid = UiKit::Node("Levels", area, kCentre, {5 * 132 + 4 * 22.0f, 3 * 118 + 2 * 18.0f}, {0, 4});
  // Cell size, spacing and column count must agree with the size of the grid node and of the cells
  // from LevelButton. Five columns take 5 * 132 + 4 * 22 = 748 units and three rows take 3 * 118 +
  // 2 * 18 = 390, exactly the node's size.
  auto& layout = grid.AddComponent<engine::GridLayoutGroup>();
  layout.cellSize = {132, 118};
  layout.spacing = {22, 18};
  layout.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  layout.constraintCount = 5;
  // Cells are made without a position, because the grid layout places them in the order they are
  // added.
  for (std::size_t i = 0; i < ::SelectLevelPanel::kButtons; ++i) LevelButton(grid, static_cast<int>(i));

  auto& select = panel.AddComponent<::SelectLevelPanel>();
  select.panelAds = &adsArea;
  select.parrentListButtonLevel = &grid;
  engine::Image& title = UiKit::Frame("Title", area, "ui/ribbon", kTop, {470, 96}, {0, -54});
  // The ribbon is only decoration and must not catch taps.
  title.raycastTarget = false;
  UiKit::Text("Caption", title.gameObject(), "SELECT LEVEL", kCentre, {400, 70}, {0, 10}, 36);
  select.buttonBackToMainPanel =
      &UiKit::IconButton("BackToMain", area, "ui/btn_square", "ui/icon_home", kTopRight, 86, {-64, -56});
  CoinButton(area);
  select.buttonBack = &UiKit::IconButton("Back", area, "ui/btn_round", "ui/icon_arrow_left", {0, 0.5f}, 96, {70, 4});
  select.buttonNext = &UiKit::IconButton("Next", area, "ui/btn_round", "ui/icon_arrow_right", {1, 0.5f}, 96, {-70, 4});

  // The bottom row shares one anchor with offsets of -300, 0 and 300; widths of 190, 250 and 220
  // leave gaps between the three.
  engine::Image& total = UiKit::Frame("Total", area, "ui/bar_back", kBottom, {190, 58}, {-300, 50});
  total.raycastTarget = false;
  UiKit::Picture("Star", total.gameObject(), "ui/star_on", {0, 0.5f}, {46, 46}, {30, 0});
  // The starting text matches a full page: 15 levels of 3 stars make 45.
  select.textTotalStarInCurrentPage = &UiKit::Text("Text", total.gameObject(), "0/45", kCentre, {120, 50}, {22, 0}, 28);
  select.buttonNextMap = &UiKit::CaptionButton("NextMap", area, "ui/button_frame", "PLAY", "ui/icon_next", kBottom,
                                               {250, 86}, {0, 52});
  select.buttonWatchAdsAddCoin = &UiKit::CaptionButton("WatchAds", area, "ui/button_orange", "+100", "ui/icon_video",
                                                       kBottom, {220, 78}, {300, 52});
  // Found by name and used without a null check, so CaptionButton has to go on calling its text
  // child "Caption".
  select.textCoinWatchAds =
      select.buttonWatchAdsAddCoin->gameObject().FindChild("Caption")->GetComponent<engine::Label>();
  panels.selectLevelPanel = &panel;
}
