// The panels that close or interrupt a run: a dialog over a dimmed game.
#include "engine/audio/AudioClip.h"
#include "game/core/PlayAudioClick.h"
#include "game/ui/FalseLevelPanel.h"
#include "game/ui/GameUiLayout.h"
#include "game/ui/PausePanel.h"
#include "game/ui/RevivePanel.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiKit.h"
#include "game/ui/VictoryPanel.h"

using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
using namespace UiAnchor;

namespace {

/// A dimmed panel with a framed dialog in the middle of its banner area; returns the dialog.
GameObject& Dialog(GameObject& panel, engine::RectTransform*& adsArea, Vec2 size, const char* title) {
  UiKit::Backdrop("Dim", panel, UiKit::kDim);
  // Handed back through the reference so that each caller can store it as its panelAds. The dialog
  // is a child of this area, not of the panel, so it is placed relative to the area and moves with
  // it.
  adsArea = &UiKit::BannerArea(panel);
  GameObject& dialog = UiKit::Frame("Content", adsArea->gameObject(), "ui/panel_frame", kCentre, size, {0, -12})
                           .gameObject();
  // Ribbon and title scale with the dialog: a width of 640 gives a ribbon of about 499 and a title
  // box of 384, so a long title has to fit 0.6 of the width.
  GameObject& ribbon = UiKit::Frame("Ribbon", dialog, "ui/ribbon", kTop, {size.x * 0.78f, 96}, {0, 4}).gameObject();
  UiKit::Text("Title", ribbon, title, kCentre, {size.x * 0.6f, 70}, {0, 10}, 36);
  return dialog;
}

std::shared_ptr<const engine::AudioClip> Sound(const char* path) { return engine::AudioClip::Load(path); }

}  // namespace

void GameUiLayout::VictoryPanel(GameObject& canvas, UIManager& panels) {
  GameObject& panel = UiKit::Panel("VictoryPanel", canvas);
  // The leading :: is needed: inside this class the plain name means the layout method being
  // defined here, not the component type. The other panels in this file do the same.
  auto& victory = panel.AddComponent<::VictoryPanel>();
  // The map is gone behind it: the menus' sky instead.
  Scenery(panel);
  engine::RectTransform* adsArea = nullptr;
  GameObject& dialog = Dialog(panel, adsArea, {640, 470}, "LEVEL CLEAR!");
  victory.panelAds = adsArea;

  GameObject& stars = StarRow(dialog, 92, 112, -112);
  stars.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -110});
  // Child order becomes the order of listStar, so entry 0 is the first star of the row.
  for (std::size_t i = 0; i < stars.childCount(); ++i) {
    victory.listStar.emplace_back(stars.GetChild(i)->GetComponent<StarInButtonSelectLevel>());
  }
  // The middle star stands a little higher, as on a podium.
  if (stars.childCount() == 3) stars.GetChild(1)->transform().SetLocalPosition({0, 14, 0});

  // The order here fixes the indices of listStat: 0 is the score, 1 the best, 2 the coins. Code
  // that fills the values depends on it.
  const char* kStats[] = {"Score", "Best", "Coins"};
  for (int i = 0; i < 3; ++i) {
    // Rows step down by 44 from the dialog's top: -196, -240 and -284.
    const float y = -196.0f - 44.0f * static_cast<float>(i);
    UiKit::Text(std::string(kStats[i]) + "Name", dialog, kStats[i], kTop, {200, 40}, {-110, y}, 28, TextAnchor::MiddleLeft,
                UiKit::kBrown)
        .outline = 0;
    victory.listStat.emplace_back(&UiKit::Text(std::string(kStats[i]) + "Value", dialog, "0", kTop, {220, 40},
                                               {110, y}, 30, TextAnchor::MiddleRight, UiKit::kGold));
  }

  // The bottom row runs from -236 (the left edge of the first button, -190 less 46) to 235 (the
  // right edge of NEXT, 120 plus 115), so it stays centred within the dialog's half width of 320.
  victory.buttonSelectLevel =
      &UiKit::IconButton("SelectLevel", dialog, "ui/btn_square", "ui/icon_levels", kBottom, 92, {-190, 58});
  victory.buttonReplay = &UiKit::IconButton("Replay", dialog, "ui/btn_square", "ui/icon_replay", kBottom, 92, {-80, 58});
  victory.buttonNextMap =
      &UiKit::CaptionButton("NextMap", dialog, "ui/button_frame", "NEXT", "ui/icon_next", kBottom, {230, 92}, {120, 58});
  // With y at -44 against 58 for the row above, this button sits 102 units lower, clear of the
  // three others.
  victory.buttonX2Coin = &UiKit::CaptionButton("X2Coin", dialog, "ui/button_orange", "+0", "ui/icon_video", kBottom,
                                               {250, 80}, {0, -44});
  // The name must match the label child that CaptionButton creates, as the result is used
  // directly. Keeping the label lets the amount be rewritten without rebuilding the button.
  victory.textx2Coin = victory.buttonX2Coin->gameObject().FindChild("Caption")->GetComponent<engine::Label>();

  // The column hangs on the right edge of the banner area, not on the dialog, so the dialog's
  // width doesn't move it. The outer buttons are inset by the same 52, which keeps the column
  // symmetrical about the middle one.
  GameObject& side = UiKit::Node("Extras", adsArea->gameObject(), {1, 0.5f}, {110, 330}, {-80, 0});
  victory.buttonGift = &UiKit::IconButton("Gift", side, "ui/btn_square", "ui/icon_gift", kTop, 92, {0, -52});
  victory.buttonSpin = &UiKit::IconButton("Spin", side, "ui/btn_square", "ui/icon_spin", kCentre, 92, {0, 0});
  victory.buttonShop = &UiKit::IconButton("Shop", side, "ui/btn_square", "ui/icon_shop", kBottom, 92, {0, 52});
  // Listed in star order, first to third. The clips are requested while the layout is built, not
  // when a star appears.
  victory.audioStar = {Sound("audio/victory_star1"), Sound("audio/victory_star2"), Sound("audio/victory_star3")};
  panels.victoryPanel = &panel;
}

void GameUiLayout::PausePanel(GameObject& canvas, UIManager& panels) {
  GameObject& panel = UiKit::Panel("PausePanel", canvas);
  auto& pause = panel.AddComponent<::PausePanel>();
  engine::RectTransform* adsArea = nullptr;
  GameObject& dialog = Dialog(panel, adsArea, {560, 380}, "PAUSED");
  pause.panelAds = adsArea;
  // The dimmer is the "tap to close" area: a tap anywhere off the dialog plays on.
  GameObject& dim = *panel.FindChild("Dim");
  // The backdrop was looked up by the name that Dialog gives it, so the two strings have to change
  // together. The button goes on the backdrop itself, which lies outside the dialog's own branch
  // of the tree.
  pause.buttonTaptoClose = &dim.AddComponent<engine::Button>();
  // The backdrop is not made by one of the button helpers, so this component is added by hand.
  dim.AddComponent<PlayAudioClick>();
  // Kept apart from the panel so the dialog can be handled without the dimmer.
  pause.content = &dialog;
  pause.textNumberLevel =
      &UiKit::Text("Level", dialog, "Level 1", kTop, {400, 50}, {0, -112}, 34, TextAnchor::MiddleCenter, UiKit::kBrown);
  pause.textNumberLevel->outline = 0;
  // The three buttons are 100 wide and 150 apart, which leaves 50 between neighbours.
  pause.buttonMain = &UiKit::IconButton("Main", dialog, "ui/btn_square", "ui/icon_home", kCentre, 100, {-150, -18});
  pause.buttonReplay = &UiKit::IconButton("Replay", dialog, "ui/btn_square", "ui/icon_replay", kCentre, 100, {0, -18});
  pause.buttonSkipLevel =
      &UiKit::IconButton("SkipLevel", dialog, "ui/btn_square", "ui/icon_video", kCentre, 100, {150, -18});
  // A child of the button, so the word moves and hides together with it.
  UiKit::Text("SkipLabel", pause.buttonSkipLevel->gameObject(), "SKIP", kBottom, {100, 30}, {0, -6}, 22);
  UiKit::Text("Hint", dialog, "Tap outside to play on", kBottom, {460, 40}, {0, 44}, 24, TextAnchor::MiddleCenter,
              UiKit::kBrown)
      .outline = 0;
  panels.pausePanel = &panel;
}

void GameUiLayout::RevivePanel(GameObject& canvas, UIManager& panels) {
  GameObject& panel = UiKit::Panel("RevivePanel", canvas);
  auto& revive = panel.AddComponent<::RevivePanel>();
  engine::RectTransform* adsArea = nullptr;
  GameObject& dialog = Dialog(panel, adsArea, {520, 400}, "REVIVE?");
  revive.panelAds = adsArea;
  engine::Image& clock = UiKit::Picture("Clock", dialog, "ui/btn_round", kCentre, {150, 150}, {0, 34});
  // The digit is a child of the clock picture and follows it. The text here is only the starting
  // value; the label is stored so the count can be written into it.
  revive.textCountDown = &UiKit::Text("CountDown", clock.gameObject(), "5", kCentre, {150, 150}, {0, 6}, 72,
                                      TextAnchor::MiddleCenter, UiKit::kGold);
  revive.buttonRevive = &UiKit::CaptionButton("Revive", dialog, "ui/button_frame", "REVIVE", "ui/icon_video", kBottom,
                                              {270, 92}, {0, 100});
  engine::Button& noThanks = UiKit::Button("NoThanks", dialog, "", kBottom, {260, 50}, {0, 30});
  // With the image clear, only the words show, while the image component itself stays on the
  // button.
  noThanks.gameObject().GetComponent<engine::Image>()->color = engine::Color::Clear();
  engine::Label& caption = UiKit::Text("Caption", noThanks.gameObject(), "No, thanks", kCentre, {260, 50}, {0, 0}, 26,
                                       TextAnchor::MiddleCenter, UiKit::kBrown);
  caption.outline = 0;
  noThanks.targetGraphic = &caption;  // the pressed look darkens the words
  revive.buttonNoThanks = &noThanks;
  panels.revivePanel = &panel;
}

void GameUiLayout::FalseLevelPanel(GameObject& canvas, UIManager& panels) {
  GameObject& panel = UiKit::Panel("FalseLevelPanel", canvas);
  auto& failed = panel.AddComponent<::FalseLevelPanel>();
  engine::RectTransform* adsArea = nullptr;
  GameObject& dialog = Dialog(panel, adsArea, {620, 420}, "LEVEL FAILED");
  failed.panelAds = adsArea;
  GameObject& hero = HeroView(dialog, 0.5f, 0.5f, -170, -110, 150);
  // Stored so that the panel can put the current skin on the hero and restart his animation at
  // each opening.
  failed.skeleton = hero.GetComponent<engine::SkeletonGraphic>();
  UiKit::Text("Message", dialog, "Out of luck this time!", kCentre, {330, 60}, {110, 60}, 25, TextAnchor::MiddleCenter,
              UiKit::kBrown)
      .outline = 0;
  // The caption says SKIP although the field is named for the next level: its click asks for a
  // video and then counts the map as won.
  failed.buttonNextLevel = &UiKit::CaptionButton("NextLevel", dialog, "ui/button_orange", "SKIP", "ui/icon_video",
                                                 kCentre, {250, 86}, {110, -22});
  // Replay at 50 and level select at 170 lie 60 either side of 110, so the pair is centred beneath
  // the SKIP button.
  failed.buttonReplay =
      &UiKit::IconButton("Replay", dialog, "ui/btn_square", "ui/icon_replay", kCentre, 92, {50, -130});
  failed.buttonSelectLevel =
      &UiKit::IconButton("SelectLevel", dialog, "ui/btn_square", "ui/icon_levels", kCentre, 92, {170, -130});
  panels.falseLevelPanel = &panel;
}
