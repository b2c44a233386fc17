/*
 * Keeps one static skin index that opening the menu picks, the arrows step, and UpdateUISkeleton
 * turns into the hero's look, the equipped skin and the visible buttons. Whoever changes the index
 * must call UpdateUISkeleton afterwards, or the screen shows the old skin. Showing the menu also
 * starts its music and banner, and hiding it takes the banner down.
 */
#include "game/ui/MainPanel.h"

#include <algorithm>

#include "engine/app/World.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiServices.h"

void MainPanel::Awake() {
  // The shown skin is static and outlives a world, so a reset has to clear it; the flag keeps a
  // second menu from installing the hook again.
  static bool resetInstalled = false;
  if (!resetInstalled) {
    resetInstalled = true;
    engine::World::AddResetHook([] { currentIDSkin = 0; });
  }
  if (buttonLeftSkin) buttonLeftSkin->AddClickListener([this] { OnclickButtonLeftSkin(); }, this);
  if (buttonRightSkin) buttonRightSkin->AddClickListener([this] { OnclickButtonRightSkin(); }, this);
  if (buttonTrySkin) buttonTrySkin->AddClickListener([this] { OnclickButtonTrySkin(); }, this);
  if (buttonPlay) buttonPlay->AddClickListener([this] { OnclickButtonPlay(); }, this);
  if (buttonCoin) buttonCoin->AddClickListener([] { UIManager::Instance()->OpenShop(false); }, this);
}

void MainPanel::OnEnable() {
  UiServices& services = UiServices::Current();
  services.PlayMusicMain();
  services.TransitionToSnapshot(snapshotMain, kSnapshotSeconds);
  RandomSkinToShowTry();
  services.ShowBannerBottom(panelAds.Get());
  GameManager::Instance()->CheckUpdateVersion();
}

void MainPanel::OnDisable() { UiServices::Current().HideBanner(); }

void MainPanel::RandomSkinToShowTry() {
  GameManager& manager = *GameManager::Instance();
  // A negative result means there is no unowned skin to offer.
  const int unowned = manager.GetRandomSkinNotYetUnlock();
  currentIDSkin = unowned >= 0 ? unowned : manager.GetCurrentSkinEquip();
  UpdateUISkeleton();
}

void MainPanel::UpdateUISkeleton() {
  GameManager& manager = *GameManager::Instance();
  const bool owned = manager.IsOnwedSkin(currentIDSkin);
  if (owned) manager.SetCurrentSkinEquip(currentIDSkin);
  Show(buttonLeftSkin, currentIDSkin != 0);
  // With 8 skins the right arrow goes at index 7 and the left one at 0.
  Show(buttonRightSkin, currentIDSkin + 1 != SkinCount());
  if (skeleton) {
    manager.ChangeSkinGraphic(currentIDSkin, *skeleton);
    // Dressing rebuilds the skeleton, so the idle loop is started again after it.
    if (skeleton->state() != nullptr) skeleton->state()->SetAnimation(0, kHeroAnimation, true);
  }
  Show(buttonTrySkin, !owned && manager.GetIDTrySkin() != currentIDSkin);
}

void MainPanel::OnclickButtonLeftSkin() {
  currentIDSkin = std::max(0, currentIDSkin - 1);
  UpdateUISkeleton();
}

void MainPanel::OnclickButtonRightSkin() {
  // The inner max keeps the index at 0 when the skin list is empty, where the last index would be
  // -1.
  currentIDSkin = std::min(std::max(SkinCount() - 1, 0), currentIDSkin + 1);
  UpdateUISkeleton();
}

void MainPanel::OnclickButtonTrySkin() {
  // The menu may be gone when the video ends: the trial is still granted, and only the button
  // update is skipped.
  engine::Ref<MainPanel> self = this;
  UiServices::Current().ShowVideoReward(
      [self] {
        GameManager::Instance()->SetTrySkin(currentIDSkin);
        if (self) Show(self->buttonTrySkin, false);
      },
      RewardFor::TrySkinInMainPanel);
}

void MainPanel::OnclickButtonPlay() {
  gameObject().SetActive(false);
  UIManager::Instance()->SetActiveSelectLevelPanel(true);
}

int MainPanel::SkinCount() { return static_cast<int>(GameManager::Instance()->GetDataSkin().size()); }

void MainPanel::Show(const engine::Ref<engine::Button>& button, bool show) {
  if (button) button->gameObject().SetActive(show);
}
