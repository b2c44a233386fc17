#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/gui/RectTransform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/core/SingletonDontDestroy.h"

/// The one place gameplay code opens and closes panels. Every screen is a panel of the one canvas,
/// made with the scene and never destroyed: showing a panel switches its object on, which runs the
/// panel's own opening code (its components' OnEnable) inside the call; hiding switches it off. A
/// panel may also hide itself. There is no stack or history: several panels may be on at once (the
/// HUD stays under the pause panel) and they draw in hierarchy order.
class UIManager final : public SingletonDontDestroy<UIManager> {
 public:
  engine::Ref<engine::RectTransform> rectCanvas;
  engine::Ref<engine::GameObject> ratePanel;
  engine::Ref<engine::GameObject> gameplayPanel;
  engine::Ref<engine::GameObject> victoryPanel;
  engine::Ref<engine::GameObject> mainPanel;
  engine::Ref<engine::GameObject> selectLevelPanel;
  engine::Ref<engine::GameObject> pausePanel;
  engine::Ref<engine::GameObject> spinPanel;
  engine::Ref<engine::GameObject> giftCardPanel;
  engine::Ref<engine::GameObject> shopPanel;
  engine::Ref<engine::GameObject> giftForYouPanel;
  engine::Ref<engine::GameObject> loadingPanel;
  engine::Ref<engine::GameObject> revivePanel;
  engine::Ref<engine::GameObject> falseLevelPanel;
  engine::Ref<engine::GameObject> getGoldPanel;
  engine::Ref<engine::GameObject> newSkinPanel;
  engine::Ref<engine::GameObject> uGotNewSkinPanel;
  engine::Ref<engine::GameObject> transitionPanel;
  engine::Ref<engine::GameObject> invisiblePanel;
  engine::Ref<engine::GameObject> legacyUpdatePanel;
  engine::Ref<engine::GameObject> forceUpdatePanel;
  engine::Ref<engine::GameObject> claimPowerUpAdsInGame;

  /// Shows or hides one panel, leaving every other panel as it is. Showing a panel that is already
  /// on runs nothing again. A missing panel (not set in the scene) is ignored.
  static void SetActivePanel(engine::GameObject* panel, bool isActive);

  void SetActiveGameplayPanel(bool isActive) { SetActivePanel(gameplayPanel.Get(), isActive); }
  void SetActiveVictoryPanel(bool isActive) { SetActivePanel(victoryPanel.Get(), isActive); }
  void SetActiveMainPanel(bool isActive) { SetActivePanel(mainPanel.Get(), isActive); }
  void SetActiveSelectLevelPanel(bool isActive) { SetActivePanel(selectLevelPanel.Get(), isActive); }
  void SetActivePausePanel(bool isActive) { SetActivePanel(pausePanel.Get(), isActive); }
  void SetActiveSpinPanel(bool isActive) { SetActivePanel(spinPanel.Get(), isActive); }
  void SetActiveGiftCardPanel(bool isActive) { SetActivePanel(giftCardPanel.Get(), isActive); }
  void SetActiveShopPanel(bool isActive) { SetActivePanel(shopPanel.Get(), isActive); }
  void SetActiveRevivePanel(bool isActive) { SetActivePanel(revivePanel.Get(), isActive); }
  void SetActiveFalseLevelPanel(bool isActive) { SetActivePanel(falseLevelPanel.Get(), isActive); }
  void SetActiveInvisiblePanel(bool isActive) { SetActivePanel(invisiblePanel.Get(), isActive); }
  void SetActiveGetGoldPanel() { SetActivePanel(getGoldPanel.Get(), true); }
  void SetActiveTransitionPanel() { SetActivePanel(transitionPanel.Get(), true); }
  void ShowForceUpdate() { SetActivePanel(forceUpdatePanel.Get(), true); }
  void ShowLegacyUpdate() { SetActivePanel(legacyUpdatePanel.Get(), true); }

  /// Makes the invisible panel as the last child of `canvas`, so it lies over every panel: a
  /// transparent image stretched over the whole canvas that swallows every touch while it is on.
  /// It starts hidden and becomes `invisiblePanel`.
  engine::GameObject& CreateInvisiblePanel(engine::GameObject& canvas);

  QR_FIELDS(UIManager, rectCanvas, ratePanel, gameplayPanel, victoryPanel, mainPanel, selectLevelPanel, pausePanel,
            spinPanel, giftCardPanel, shopPanel, giftForYouPanel, loadingPanel, revivePanel, falseLevelPanel,
            getGoldPanel, newSkinPanel, uGotNewSkinPanel, transitionPanel, invisiblePanel, legacyUpdatePanel,
            forceUpdatePanel, claimPowerUpAdsInGame)
};
