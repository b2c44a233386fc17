/*
 * Runs the win screen: Awake wires the buttons, and OnEnable does the work of each opening, from
 * the ads and the saving of results to the star routine and the score tween. Both animations read
 * members that OnEnable sets first, the star count for LightStars and the running score for the
 * tween. The button handlers then leave for the next map, the level select or a replay, or ask for
 * the coin video. Labels, stars and buttons that are not assigned are skipped.
 */
#include "game/ui/VictoryPanel.h"

#include <string>

#include "engine/assets/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"
#include "game/core/RxManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiServices.h"

// Each listener is registered with the panel as its owner. The last three capture nothing, as they
// only reach the UIManager when clicked.
void VictoryPanel::Awake() {
  if (buttonNextMap) buttonNextMap->AddClickListener([this] { OnclickButtonNextMap(); }, this);
  if (buttonSelectLevel) buttonSelectLevel->AddClickListener([this] { OnclickButtonSelectLevel(); }, this);
  if (buttonReplay) buttonReplay->AddClickListener([this] { OnclickButtonReplay(); }, this);
  if (buttonX2Coin) buttonX2Coin->AddClickListener([this] { OnclickButtonX2Coin(); }, this);
  // The gift, spin and shop buttons belong to their own panels; they open them if the scene has them.
  if (buttonGift) buttonGift->AddClickListener([] { UIManager::Instance()->SetActiveGiftCardPanel(true); }, this);
  if (buttonSpin) buttonSpin->AddClickListener([] { UIManager::Instance()->SetActiveSpinPanel(true); }, this);
  if (buttonShop) buttonShop->AddClickListener([] { UIManager::Instance()->OpenShop(false); }, this);
}

void VictoryPanel::OnEnable() {
  GameManager& manager = *GameManager::Instance();
  UiServices& services = UiServices::Current();
  services.ShowBannerBottom(panelAds.Get());
  services.ShowFullBannerWin();
  // Must be reset before the tween is made: the tween reads its starting value from here, and
  // would otherwise count on from the previous win's score.
  currentScoreInLevel = 0;
  services.TransitionToSnapshot(snapshotWin, kSnapshotSeconds);
  manager.DestroyMapCurrent();
  currentStarInLevel = manager.SaveDataStarInCurrentMap();

  // The panel is reused, so stars lit by an earlier win are put out before LightStars begins.
  for (const engine::Ref<StarInButtonSelectLevel>& star : listStar) {
    if (star) star->SetStateStar(false);
  }
  StartCoroutine(LightStars());

  SetStat(0, 0);
  // A count left from an earlier opening would write to the same label as the new one.
  countUp_.Kill();
  countUp_ = engine::Tweens::To([this] { return currentScoreInLevel; },
                                [this](int score) {
                                  // The getter above returns this member, so it has to follow the
                                  // tween along with the label.
                                  currentScoreInLevel = score;
                                  SetStat(0, score);
                                },
                                manager.GetScoreCurrentMap(), kCountSeconds)
                 .SetTarget(this);
  SetStat(1, manager.CheckAndSaveDataScore());
  SetStat(2, GameManager::coinCountInMap);

  // Each button has a map number from which it appears; the coin button also needs at least one
  // coin, since doubling 0 gives nothing.
  const int map = manager.Map();
  Show(buttonX2Coin, GameManager::coinCountInMap > 0 && map >= GameManager::LEVEL_SHOW_X2_COIN.Get());
  Show(buttonGift, map >= GameManager::LEVEL_SHOW_GIFT_SPIN.Get());
  Show(buttonSpin, map >= GameManager::LEVEL_SHOW_GIFT_SPIN.Get());
  Show(buttonShop, map >= GameManager::LEVEL_SHOW_SHOP.Get());
  // Shows the amount the video pays, not the amount collected: 15 coins give "+30".
  if (textx2Coin) textx2Coin->text = "+" + std::to_string(GameManager::coinCountInMap * 2);
}

// Stops the count so it does not go on writing to a closed panel, and takes down the banner that
// OnEnable asked for.
void VictoryPanel::OnDisable() {
  countUp_.Kill();
  UiServices::Current().HideBanner();
}

// Lights as many stars as the run earned, in list order, waiting on game time before each one.
engine::Routine VictoryPanel::LightStars() {
  // Each star is due a whole number of intervals after the opening, so waits do not add up lateness.
  const double start = engine::Time::time();
  for (int i = 0; i < currentStarInLevel; ++i) {
    // With a start at 10 s the stars are due at 10.8, 11.6 and 12.4 s, each less the 0.0001 s
    // tolerance, so a frame landing a hair early still counts.
    const double due = start + kStarInterval * (i + 1) - kTimeTolerance;
    co_await engine::WaitUntil{[due] { return engine::Time::time() >= due; }};
    const std::size_t index = static_cast<std::size_t>(i);
    // Sounds and stars are bounds-checked separately, so a short sound list still lets the star
    // light up.
    if (index < audioStar.size()) RxManager::playAudioE.OnNext(audioStar[index].get());
    if (index < listStar.size() && listStar[index]) listStar[index]->SetOnStarByAnimation();
  }
}

void VictoryPanel::OnclickButtonNextMap() {
  GameManager& manager = *GameManager::Instance();
  const int played = manager.GetLastLoadedMap();
  if (played >= GameManager::MAP_MAX) {
    manager.CommingSoon();
    OnclickButtonSelectLevel();
    return;
  }
  const int next = played + 1;
  // The callbacks may run after the panel is destroyed, so they hold a checked reference to its
  // object and a copy of the map number instead of `this`. The panel stays open until the first
  // callback switches it off.
  engine::Ref<engine::GameObject> self = &gameObject();
  UIManager::Instance()->SetActiveLoadingPanel(
      [self, next] {
        if (self) self->SetActive(false);
        GameManager::Instance()->LoadMap(next);
      },
      [next] {
        GameManager::Instance()->PreLoadMapAsync(next);
        engine::Assets::Get().UnloadUnused();
      });
}

void VictoryPanel::OnclickButtonSelectLevel() {
  gameObject().SetActive(false);
  UIManager::Instance()->SetActiveSelectLevelPanel(true);
  // One setting serves as switch and spacing: 0 or less asks for no interstitial, while 30 asks
  // for one if more than 30 seconds have passed since the last.
  const int every = GameManager::SHOW_INTER_WIN_TO_LEVEL.Get();
  if (every > 0) UiServices::Current().ShowFullBannerLimitTime(static_cast<float>(every));
}

void VictoryPanel::OnclickButtonReplay() {
  gameObject().SetActive(false);
  GameManager::Instance()->ReplayCurrentMap();
}

// The video ends long after the click, so the callback checks that the panel still exists before
// touching it.
void VictoryPanel::OnclickButtonX2Coin() {
  engine::Ref<VictoryPanel> self = this;
  UiServices::Current().ShowVideoReward(
      [self] {
        if (!self) return;
        // Hidden before the coins are paid, so the same win cannot be doubled a second time from
        // this button.
        Show(self->buttonX2Coin, false);
        engine::Transform* panel = &self->transform();
        // The coin count is read when the video ends, not at the click; 15 coins pay out 30.
        GameManager::Instance()->CallTextAddCoin(TypeOfGiftSpin::Coin, panel, panel, GameManager::coinCountInMap * 2, {},
                                                 TypeOfIconCoin::Null);
      },
      RewardFor::ClaimCoinInSelectLevel);
}

// An index past the list or an empty slot is ignored, so a layout may leave out any of the
// figures.
void VictoryPanel::SetStat(std::size_t index, int value) {
  if (index < listStat.size() && listStat[index]) listStat[index]->text = std::to_string(value);
}

void VictoryPanel::Show(const engine::Ref<engine::Button>& button, bool show) {
  if (button) button->gameObject().SetActive(show);
}
