/*
 * Drives the failed-level panel from opening to one of its three exits. Opening stops panel time,
 * requests the banner, dresses the hero and logs the failure; closing resumes time and hides the
 * banner. Each exit switches the panel off before it asks for a map or another panel, and the skip
 * does so only from the video's callback.
 */
#include "game/ui/FalseLevelPanel.h"

#include "engine/scene/GameObject.h"
#include "game/core/GameManager.h"
#include "game/core/map/Map.h"
#include "game/ui/PanelTime.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiServices.h"

void FalseLevelPanel::Awake() {
  if (buttonNextLevel) buttonNextLevel->AddClickListener([this] { OnclickButtonNextLevel(); }, this);
  if (buttonSelectLevel) buttonSelectLevel->AddClickListener([this] { OnclickButtonSelectLevel(); }, this);
  if (buttonReplay) buttonReplay->AddClickListener([this] { OnclickButtonReplay(); }, this);
}

void FalseLevelPanel::OnEnable() {
  PanelTime::Stop();
  UiServices& services = UiServices::Current();
  services.ShowBannerBottom(panelAds.Get());
  GameManager& manager = *GameManager::Instance();
  if (skeleton) {
    manager.ChangeSkinGraphic(manager.GetIDSkinInGame(), *skeleton);
    if (skeleton->state() != nullptr) skeleton->state()->SetAnimation(0, kHeroAnimation, true);
  }
  // With no current map the failure is still logged, with 0 checkpoints.
  const int checkpoints = manager.currentMap ? static_cast<int>(manager.currentMap->listCheckpoint.size()) : 0;
  services.LogLevelFail(manager.IsPlayingMap(), checkpoints);
}

void FalseLevelPanel::OnDisable() {
  PanelTime::Resume(gameObject());
  UiServices::Current().HideBanner();
}

void FalseLevelPanel::OnclickButtonNextLevel() {
  // The callback runs later, when the panel may be gone. The reference then tests false, and the
  // map still counts as won.
  engine::Ref<engine::GameObject> self = &gameObject();
  UiServices::Current().ShowVideoReward(
      [self] {
        if (self) self->SetActive(false);
        GameManager::Instance()->PlayerWinningMap();
      },
      RewardFor::SkipLevel);
}

void FalseLevelPanel::OnclickButtonSelectLevel() {
  gameObject().SetActive(false);
  GameManager::Instance()->CancelTime();
  UIManager& panels = *UIManager::Instance();
  panels.SetActiveGameplayPanel(false);
  panels.SetActiveSelectLevelPanel(true);
}

void FalseLevelPanel::OnclickButtonReplay() {
  gameObject().SetActive(false);
  GameManager::Instance()->ReplayCurrentMap();
  // A setting of 0 or less turns the full banner after a replay off.
  const int every = GameManager::SHOW_INTER_RESTART.Get();
  if (every > 0) UiServices::Current().ShowFullBannerLimitTime(static_cast<float>(every));
}
