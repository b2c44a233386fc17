/*
 * Connects the UI manager to the session and manager panel interfaces: it registers with both on
 * waking and unregisters on destruction. The requests here show a panel, falling back to victory
 * when the skin or gold panel is missing.
 */
#include <utility>

#include "game/ui/UIManager.h"

void UIManager::Awake() {
  SessionPanels::Register(*this);
  ManagerPanels::Register(*this);
}

void UIManager::OnDestroy() {
  SessionPanels::Unregister(*this);
  ManagerPanels::Unregister(*this);
  // The override hides the base version, so the singleton's own cleanup has to be called
  // explicitly.
  SingletonDontDestroy<UIManager>::OnDestroy();
}

void UIManager::ShowGiftForYou(const DataGiftForYou& gift, Action decline) {
  SetActiveGiftForYouPanel(gift, std::move(decline));
}

void UIManager::ShowNewSkin(int idSkin) {
  if (newSkinPanel) {
    SetActiveNewSkinPanel(idSkin);
  } else {
    ShowVictory();
  }
}

void UIManager::ShowGetGold() {
  if (getGoldPanel) {
    SetActiveGetGoldPanel();
  } else {
    ShowVictory();
  }
}

void UIManager::ShowMapLoadFailed(int /*map*/) {
  // The session logged why; the player goes back to choosing a map.
  SetActivePanel(loadingPanel.Get(), false);
  SetActivePanel(transitionPanel.Get(), false);
  SetActiveInvisiblePanel(false);
  SetActiveGameplayPanel(false);
  // Shown last, after the covers and the HUD are off; enabling it returns it to the newest map's
  // page.
  SetActiveSelectLevelPanel(true);
}
