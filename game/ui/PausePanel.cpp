/*
 * Ties the pause to the panel's visibility: enabling it stops the clock and shows the banner,
 * disabling it undoes both. Each way out therefore only has to switch the panel off, and the
 * buttons differ in what they do around that.
 */
#include "game/ui/PausePanel.h"

#include <string>

#include "engine/input/InputSystem.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"
#include "game/ui/PanelTime.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiServices.h"

void PausePanel::Awake() {
  if (buttonMain) buttonMain->AddClickListener([this] { OnclickButtonMain(); }, this);
  if (buttonReplay) buttonReplay->AddClickListener([this] { OnclickButtonReplay(); }, this);
  if (buttonSkipLevel) buttonSkipLevel->AddClickListener([this] { OnclickButtonSkipLevel(); }, this);
  if (buttonTaptoClose) buttonTaptoClose->AddClickListener([this] { OnclickButtonTaptoClose(); }, this);
  // The listener stays registered while the panel is closed, hence the check that it is active.
  engine::InputSystem::Current().AddButtonListener(
      [this](engine::InputButton button, bool pressed) {
        // The press that opened the panel reaches this listener too: only a later one closes it.
        if (button == engine::InputButton::Pause && pressed && isActiveAndEnabled() &&
            engine::Time::frameCount() != openedFrame_) {
          OnclickButtonTaptoClose();
        }
      },
      this);
}

void PausePanel::OnEnable() {
  UiServices::Current().ShowBannerBottom(panelAds.Get());
  PanelTime::Stop();
  openedFrame_ = engine::Time::frameCount();
  if (content) {
    engine::Transform& body = content->transform();
    // A pop left from an earlier opening would go on driving the same scale.
    pop_.Kill();
    body.SetLocalScale({0, 0, 0});
    // Real time is required: with the time scale at 0 the body would stay at size zero.
    pop_ = engine::Tweens::Scale(body, 1.0f, kPopSeconds).SetEase(engine::Ease::OutBack).SetUpdate(true);
  }
  if (textNumberLevel) textNumberLevel->text = "Level " + std::to_string(GameManager::Instance()->IsPlayingMap());
}

void PausePanel::OnDisable() {
  PanelTime::Resume(gameObject());
  UiServices::Current().HideBanner();
}

void PausePanel::OnclickButtonMain() {
  UIManager& panels = *UIManager::Instance();
  GameManager& manager = *GameManager::Instance();
  panels.SetActiveMainPanel(true);
  panels.SetActiveGameplayPanel(false);
  // The map goes while this panel still holds the clock, so nothing in it runs on under the main
  // menu.
  manager.CancelTime();
  manager.DestroyMapCurrent();
  gameObject().SetActive(false);
  const int every = GameManager::SHOW_INTER_PAUSE_TO_MAIN.Get();
  // Zero or less switches this full-screen ad off.
  if (every > 0) UiServices::Current().ShowFullBannerLimitTime(static_cast<float>(every));
}

void PausePanel::OnclickButtonReplay() {
  // Closed first, so the clock is released before the map starts over.
  gameObject().SetActive(false);
  GameManager::Instance()->ReplayCurrentMap();
}

void PausePanel::OnclickButtonTaptoClose() { gameObject().SetActive(false); }

void PausePanel::OnclickButtonSkipLevel() {
  // Held as a reference because the panel may be gone when the video ends; the win counts even
  // then.
  engine::Ref<engine::GameObject> self = &gameObject();
  UiServices::Current().ShowVideoReward(
      [self] {
        GameManager& manager = *GameManager::Instance();
        UiServices::Current().LogLevelSkip(manager.IsPlayingMap());
        if (self) self->SetActive(false);
        manager.PlayerWinningMap();
      },
      RewardFor::SkipLevel);
}
