/*
 * Runs a timed offer that starts afresh at each opening: the count is reset and two routines
 * start, one counting down and one revealing the decline button. Running out of time and declining
 * share one handler. Accepting takes effect only in the video's reward callback, which stops both
 * routines before the player respawns.
 */
#include "game/ui/RevivePanel.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/time/Clock.h"
#include "game/core/GameManager.h"
#include "game/core/map/Map.h"
#include "game/ui/PanelTime.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiServices.h"

void RevivePanel::Awake() {
  if (buttonRevive) buttonRevive->AddClickListener([this] { OnclickButtonRevive(); }, this);
  if (buttonNoThanks) buttonNoThanks->AddClickListener([this] { OnclickButtonNoThanks(); }, this);
}

void RevivePanel::OnEnable() {
  PanelTime::Stop();
  GameManager& manager = *GameManager::Instance();
  // Without a current map the death is logged with 0 checkpoints.
  const int checkpoints = manager.currentMap ? static_cast<int>(manager.currentMap->listCheckpoint.size()) : 0;
  UiServices& services = UiServices::Current();
  services.LogPlayerDie(manager.IsPlayingMap(), checkpoints);
  services.ShowBannerBottom(panelAds.Get());
  currentTime = numberCountDown;
  Redraw();
  // An earlier opening may have left the button on.
  if (buttonNoThanks) buttonNoThanks->gameObject().SetActive(false);
  StartCoroutine(ShowNoThanksLater());
  StartCoroutine(CountDown());
}

void RevivePanel::OnDisable() {
  PanelTime::Resume(gameObject());
  UiServices::Current().HideBanner();
}

engine::Routine RevivePanel::CountDown() {
  // Ticks fall on whole real seconds since the opening, so the offer lasts numberCountDown seconds.
  const double start = engine::Time::unscaledTime();
  // With 5 seconds offered, ticks 1 to 5 bring the count from 5 to 0 and the loop ends. A count of
  // 0 or less skips it and declines at once.
  for (int tick = 1; currentTime > 0; ++tick) {
    // Each due time is measured from the start and not from the last tick, so late frames do not
    // add up.
    const double due = start + tick - kTimeTolerance;
    co_await engine::WaitUntil{[due] { return engine::Time::unscaledTime() >= due; }};
    --currentTime;
    Redraw();
  }
  OnclickButtonNoThanks();
}

engine::Routine RevivePanel::ShowNoThanksLater() {
  co_await engine::WaitForSecondsRealtime{kNoThanksDelay};
  if (buttonNoThanks) buttonNoThanks->gameObject().SetActive(true);
}

void RevivePanel::OnclickButtonRevive() {
  engine::Ref<RevivePanel> self = this;
  UiServices::Current().ShowVideoReward(
      [self] {
        if (!self) return;
        // A countdown left running would still decline the offer after the respawn.
        self->StopAllCoroutines();
        GameManager::Instance()->PlayerReSpawn();
        UIManager& panels = *UIManager::Instance();
        panels.SetActiveRevivePanel(false);
        panels.SetActiveFalseLevelPanel(false);
      },
      RewardFor::Revive);
}

void RevivePanel::OnclickButtonNoThanks() {
  UIManager& panels = *UIManager::Instance();
  // Opened before this panel closes, so Resume finds it active and keeps the clock stopped. In the
  // other order the game would run in between.
  panels.SetActiveFalseLevelPanel(true);
  panels.SetActiveRevivePanel(false);
}

void RevivePanel::Redraw() {
  if (textCountDown) textCountDown->text = std::to_string(currentTime);
}
