// The in-game HUD: labels and buttons along the top edge, the controls at the thumbs.
#include "engine/gui/Image.h"
#include "engine/tween/Tweens.h"
#include "game/ui/ButtonDownInGameplay.h"
#include "game/ui/ButtonMoney.h"
#include "game/ui/FireworkBursts.h"
#include "game/ui/GameController.h"
#include "game/ui/GamePlayPanel.h"
#include "game/ui/GameUiLayout.h"
#include "game/ui/StarUI.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiKit.h"

using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
using namespace UiAnchor;

namespace {

// Slots stand 64 apart, which leaves 64 - 54 = 10 units between neighbours.
constexpr float kStarSlot = 54;

// `isInGame` goes on to ButtonMoney and also picks the text size, 19 in the HUD and 26 elsewhere.
// The text starts empty.
void CoinCounter(GameObject& area, bool isInGame, Vec2 anchor, Vec2 position) {
  engine::Image& pill = UiKit::Frame("Coin", area, "ui/bar_back", anchor, {176, 58}, position);
  // The pill lies over the play area, so it must not catch touches itself.
  pill.raycastTarget = false;
  UiKit::Picture("Icon", pill.gameObject(), "world/coin", {0, 0.5f}, {38, 46}, {30, 0});
  auto& money = pill.gameObject().AddComponent<ButtonMoney>();
  money.isInGame = isInGame;
  money.text = &UiKit::Text("Text", pill.gameObject(), "", {0.5f, 0.5f}, {110, 54}, {20, 0}, isInGame ? 19 : 26,
                            TextAnchor::MiddleCenter);
}

// The row is 3 * 64 = 192 wide and the slot centres fall at 32, 96 and 160. Slots are appended
// from left to right because Action and UpdateListStar take listStar[i] as the place of star i +
// 1.
void StarSlots(GameObject& area, ::GamePlayPanel& hud) {
  GameObject& row = UiKit::Node("Stars", area, kTop, {3 * 64.0f, 64}, {150, -50});
  for (int i = 0; i < 3; ++i) {
    engine::Image& slot =
        UiKit::Picture("Star" + std::to_string(i + 1), row, "ui/star_slot", {0, 0.5f}, {kStarSlot, kStarSlot},
                       {32.0f + 64.0f * static_cast<float>(i), 0});
    auto& star = slot.gameObject().AddComponent<StarUI>();
    // The lit picture covers the empty slot at the same size, so switching it on or off is all a
    // star needs.
    star.iconOn = &UiKit::Picture("On", slot.gameObject(), "ui/star_on", kCentre, {kStarSlot, kStarSlot}).gameObject();
    star.iconOn->SetActive(false);
    hud.listStar.emplace_back(star);
  }
}

// The fill must stay a direct child of `bar`: SetActiveHPBar switches the parent of hpBar, and a
// node put between them would leave the bar hidden.
void BossBar(GameObject& area, ::GamePlayPanel& hud) {
  GameObject& bar = UiKit::Node("BossBar", area, kTop, {380, 40}, {0, -128});
  UiKit::Frame("Back", bar, "ui/bar_back", kCentre, {380, 40}).raycastTarget = false;
  engine::Image& fill = UiKit::Frame("Fill", bar, "ui/bar_fill", kCentre, {368, 30});
  // The Filled type lets SetFillHpBar cut the picture by its fill amount instead of resizing it.
  fill.type = engine::Image::Type::Filled;
  fill.raycastTarget = false;
  fill.color = {1, 0.35f, 0.3f, 1};
  UiKit::Text("Label", bar, "BOSS", {0, 0.5f}, {90, 40}, {-52, 0}, 24);
  hud.hpBar = &fill;
  bar.SetActive(false);
}

// The shot button shows the icon of the shot it fires, and the price of a shot without a power.
void ShotButton(GameObject& controls, ::GamePlayPanel& hud) {
  // Found by the name CreateOnScreenControls is expected to give it. Without such a button the
  // icon and price references stay unset, and the HUD's methods pass over them.
  GameObject* shoot = controls.FindChild("ButtonShoot");
  if (shoot == nullptr) return;
  if (auto* image = shoot->GetComponent<engine::Image>()) image->sprite = UiKit::Sprite("ui/btn_round");
  // The offset of 16 is the rest position that GamePlayPanel stores and returns to. The three
  // icons lie on top of each other in this holder, and SetUIButtonShot leaves one showing.
  GameObject& holder = UiKit::Node("ImageBullet", *shoot, kCentre, {84, 84}, {0, 16});
  hud.imageBullet = &holder;
  hud.fireBullet = &UiKit::Picture("Fire", holder, "ui/icon_fire", kCentre, {84, 84}).gameObject();
  hud.snowBullet = &UiKit::Picture("Snow", holder, "ui/icon_snow", kCentre, {84, 84}).gameObject();
  hud.dinoBullet = &UiKit::Picture("Dino", holder, "ui/icon_dino", kCentre, {84, 84}).gameObject();
  GameObject& price = UiKit::Node("Price", *shoot, kCentre, {96, 34}, {0, -38});
  UiKit::Frame("Back", price, "ui/bar_back", kCentre, {96, 34}).raycastTarget = false;
  UiKit::Picture("Coin", price, "world/coin", {0, 0.5f}, {22, 28}, {18, 0});
  // Only a first text; SetDefaultsUI replaces it with the price from COIN_SHOT.
  hud.textPriceShot = &UiKit::Text("Text", price, "-10", kCentre, {60, 34}, {12, 0}, 20);
}

void TutorialPages(GameObject& area, ::GamePlayPanel& hud) {
  struct Page {
    const char* name;
    const char* text;
    const char* icon;
  };
  static constexpr Page kPages[] = {
      {"Tutorial1", "Hold the arrows\nto run left and right", "ui/btn_right"},
      {"Tutorial2", "Tap to jump,\nhold it to jump higher", "ui/btn_jump"},
      {"Tutorial3", "Shoot the enemies!\nWithout a power, a shot costs coins", "ui/btn_shoot"},
  };
  // Pointers to the HUD's fields let the loop fill them by index. Both arrays must keep the order
  // of kPages, or a button would turn the wrong page.
  engine::Ref<engine::GameObject>* pages[] = {&hud.tutorial1, &hud.tutorial2, &hud.tutorial3};
  engine::Ref<engine::Button>* buttons[] = {&hud.buttonTutorial1, &hud.buttonTutorial2, &hud.buttonTutorial3};
  for (int i = 0; i < 3; ++i) {
    engine::Image& frame = UiKit::Frame(kPages[i].name, area, "ui/panel_frame", kCentre, {680, 150}, {0, 120});
    frame.raycastTarget = false;
    UiKit::Picture("Icon", frame.gameObject(), kPages[i].icon, {0, 0.5f}, {96, 96}, {74, 0});
    UiKit::Text("Text", frame.gameObject(), kPages[i].text, {0.5f, 0.5f}, {420, 100}, {-8, 0}, 23,
                TextAnchor::MiddleCenter, UiKit::kBrown)
        .outline = 0;
    *buttons[i] = &UiKit::CaptionButton("Ok", frame.gameObject(), "ui/button_frame", "OK", "", {1, 0.5f}, {110, 70},
                                        {-80, 0});
    *pages[i] = &frame.gameObject();
    // The pages share one place on the screen, so only the first starts visible; each OK button
    // then hides its page and shows the next.
    frame.gameObject().SetActive(i == 0);
  }
}

// Offsets are measured from the centre of the filled area. The object stays off until
// OnEffectFirework shows it.
void Fireworks(GameObject& area, ::GamePlayPanel& hud) {
  GameObject& effect = UiKit::Fill("Fireworks", area);
  effect.AddComponent<FireworkBursts>();
  constexpr Vec2 kBursts[] = {{-380, 150}, {300, 200}, {-120, 240}, {420, 40}, {80, 120}, {-460, -20}};
  constexpr engine::Color kTints[] = {{1, 1, 1, 1}, {0.7f, 0.9f, 1, 1}, {1, 0.8f, 0.6f, 1}};
  // Tints repeat when there are more bursts than colours: burst 4 takes tint 4 % 3 = 1. A burst
  // can be added without adding a tint.
  for (std::size_t i = 0; i < std::size(kBursts); ++i) {
    UiKit::Picture("Burst" + std::to_string(i), effect, "ui/firework", kCentre, {150, 150}, kBursts[i]).color =
        kTints[i % std::size(kTints)];
  }
  hud.effectFirework = &effect;
  effect.SetActive(false);
}

}  // namespace

void GameUiLayout::GamePlayPanel(GameObject& canvas, UIManager& panels) {
  GameObject& panel = UiKit::Panel("GamePlayPanel", canvas);
  // The parts hang under this area and not directly under the panel, so that a change to the one
  // rectangle given to the banner services carries them all along.
  engine::RectTransform& adsArea = UiKit::BannerArea(panel);
  GameObject& area = adsArea.gameObject();
  // The leading :: is needed because inside GameUiLayout the plain name means this very function,
  // not the component.
  auto& hud = panel.AddComponent<::GamePlayPanel>();
  hud.panelAds = &adsArea;

  hud.textScore = &UiKit::Text("Score", area, "Score\n0", kTopLeft, {200, 80}, {118, -52}, 28, TextAnchor::UpperLeft);
  CoinCounter(area, true, kTopLeft, {330, -48});
  hud.textTime = &UiKit::Text("Time", area, "Time\n500", kTop, {160, 80}, {-90, -52}, 28, TextAnchor::UpperCenter);
  StarSlots(area, hud);
  hud.buttonShop = &UiKit::IconButton("Shop", area, "ui/btn_square", "ui/icon_shop", kTopRight, 86, {-166, -60});
  hud.buttonPause = &UiKit::Button("Pause", area, "ui/btn_pause", kTopRight, {86, 86}, {-64, -60}, false);
  BossBar(area, hud);
  TutorialPages(area, hud);

  // The controls come first, since both the shot button and the pipe button are looked up among
  // their children.
  GameController& controls = GameController::CreateOnScreenControls(area);
  ShotButton(controls.gameObject(), hud);
  if (GameObject* down = controls.gameObject().FindChild("ButtonDown")) {
    down->AddComponent<ButtonDownInGameplay>();
    hud.buttonDown = down;
  }

  Fireworks(area, hud);
  // Made last so that it draws over the slots it flies to; UpdateListStar switches it on for each
  // flight.
  engine::Image& flying = UiKit::Picture("FlyingStar", area, "ui/star_on", kCentre, {64, 64});
  hud.imageStar = &flying.gameObject();
  flying.gameObject().SetActive(false);
  panels.gameplayPanel = &panel;
}
