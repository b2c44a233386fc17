#pragma once
#include <functional>

#include "engine/assets/ComponentFields.h"
#include "engine/gui/RectTransform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/core/DataGiftForYou.h"
#include "game/core/ManagerPanels.h"
#include "game/core/SessionPanels.h"
#include "game/core/SingletonDontDestroy.h"
#include "game/core/TypeofGiftForYou.h"

class GamePlayPanel;

/// The one place gameplay code opens and closes panels. Every screen is a panel of the one canvas,
/// made with the scene and never destroyed: showing a panel switches its object on, which runs the
/// panel's own opening code (its components' OnEnable) inside the call; hiding switches it off. A
/// panel may also hide itself. There is no stack or history: several panels may be on at once (the
/// HUD stays under the pause panel) and they draw in hierarchy order.
///
/// It is also the session's and the economy's panel manager (SessionPanels, ManagerPanels): it
/// registers itself when it wakes and unregisters when destroyed. Panels that a later part of the
/// game brings (rate prompt, gifts, new skins, get gold) may be missing: then a request that waits
/// for such a panel to close goes on as if it had closed at once, so a win or a map start never
/// stalls. Main thread only.
class UIManager final : public SingletonDontDestroy<UIManager>, public SessionPanels, public ManagerPanels {
 public:
  using Action = std::function<void()>;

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
  /// The shop was last opened from the HUD (it drops stocked power-ups when it closes).
  bool isShopInGame = false;

  /// Shows or hides one panel, leaving every other panel as it is. Showing a panel that is already
  /// on runs nothing again. A missing panel (not set in the scene) is ignored.
  static void SetActivePanel(engine::GameObject* panel, bool isActive);

  void SetActiveGameplayPanel(bool isActive) override { SetActivePanel(gameplayPanel.Get(), isActive); }
  void SetActiveVictoryPanel(bool isActive) { SetActivePanel(victoryPanel.Get(), isActive); }
  void SetActiveMainPanel(bool isActive) { SetActivePanel(mainPanel.Get(), isActive); }
  void SetActiveSelectLevelPanel(bool isActive) { SetActivePanel(selectLevelPanel.Get(), isActive); }
  void SetActivePausePanel(bool isActive) { SetActivePanel(pausePanel.Get(), isActive); }
  void SetActiveSpinPanel(bool isActive) { SetActivePanel(spinPanel.Get(), isActive); }
  void SetActiveGiftCardPanel(bool isActive) { SetActivePanel(giftCardPanel.Get(), isActive); }
  void SetActiveShopPanel(bool isActive) { SetActivePanel(shopPanel.Get(), isActive); }
  void SetActiveRevivePanel(bool isActive) { SetActivePanel(revivePanel.Get(), isActive); }
  void SetActiveFalseLevelPanel(bool isActive) { SetActivePanel(falseLevelPanel.Get(), isActive); }
  void SetActiveInvisiblePanel(bool isActive) override { SetActivePanel(invisiblePanel.Get(), isActive); }
  void SetActiveGetGoldPanel() { SetActivePanel(getGoldPanel.Get(), true); }
  void SetActiveTransitionPanel() { SetActivePanel(transitionPanel.Get(), true); }
  void ShowForceUpdate() { SetActivePanel(forceUpdatePanel.Get(), true); }
  void ShowLegacyUpdate() { SetActivePanel(legacyUpdatePanel.Get(), true); }

  /// Hands the skin to the panel (SkinPanel), then shows it.
  void SetActiveNewSkinPanel(int idSkin);
  void SetActiveUGotNewSkinPanel(int idSkin);
  /// Hands the offer to the panel (PowerUpOffer::SetAction), then shows it.
  void SetActiveClaimPowerUpAdsInGame(TypeofGiftForYou typeGift, Action callBack, int idSkin);
  /// A NULLGIFT entry opens nothing and drops the stocked power-ups on the hero at once (through
  /// `decline` when given). Any other entry shows the gift panel and hands it the entry and
  /// `decline`; without a gift panel the gift counts as declined.
  void SetActiveGiftForYouPanel(const DataGiftForYou& data, Action decline = {});
  /// With an end action: shows the loading panel, then hands it both actions (the start action
  /// runs at once). Without one nothing changes.
  void SetActiveLoadingPanel(Action eventEndLoading, Action eventStartLoading);
  /// Gives the rate prompt `callback` as its closing action and shows it at the end of the frame
  /// after this one. Without a rate prompt, `callback` runs then instead.
  void ShowRate(Action callback) override;
  /// The HUD, or nullptr when the scene has none.
  GamePlayPanel* GetGamePlayPanel();
  /// The shop, remembering whether it was opened from the HUD.
  void OpenShop(bool fromGameplay);

  /// Makes the invisible panel as the last child of `canvas`, so it lies over every panel: a
  /// transparent image stretched over the whole canvas that swallows every touch while it is on.
  /// It starts hidden and becomes `invisiblePanel`.
  engine::GameObject& CreateInvisiblePanel(engine::GameObject& canvas);

  // The session's panels (SessionPanels).
  void ShowTransition() override { SetActiveTransitionPanel(); }
  void ShowGiftForYou(const DataGiftForYou& gift, Action decline) override;
  void ShowNewSkin(int idSkin) override;
  void ShowGetGold() override;
  void ShowVictory() override { SetActiveVictoryPanel(true); }
  void ShowRevive() override { SetActiveRevivePanel(true); }
  void ShowFailedLevel() override { SetActiveFalseLevelPanel(true); }
  /// Takes down the covering and play panels and shows the level select.
  void ShowMapLoadFailed(int map) override;

  // The economy's, settings' and skins' panels (ManagerPanels).
  void OpenShop() override { OpenShop(false); }
  void OpenYouGotNewSkin(int idSkin) override { SetActiveUGotNewSkinPanel(idSkin); }
  void OpenForceUpdate() override { ShowForceUpdate(); }
  void OpenLegacyUpdate() override { ShowLegacyUpdate(); }

  void Awake() override;
  void OnDestroy() override;

  QR_FIELDS(UIManager, rectCanvas, ratePanel, gameplayPanel, victoryPanel, mainPanel, selectLevelPanel, pausePanel,
            spinPanel, giftCardPanel, shopPanel, giftForYouPanel, loadingPanel, revivePanel, falseLevelPanel,
            getGoldPanel, newSkinPanel, uGotNewSkinPanel, transitionPanel, invisiblePanel, legacyUpdatePanel,
            forceUpdatePanel, claimPowerUpAdsInGame)

 private:
  engine::Routine ShowRateLater(Action callback);
  void ShowSkinPanel(engine::GameObject* panel, int idSkin);
};
