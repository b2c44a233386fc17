/*
 * Shows and hides the game's panels and passes them what they need first. Plain panels go through
 * SetActivePanel; those that carry a skin, an offer, a gift or loading actions are looked up by
 * component and given their data as well. Callbacks are moved along to the panel that will run
 * them, or run here when the gift or rate panel cannot take them.
 */
#include "game/ui/UIManager.h"

#include <utility>

#include "engine/gui/Image.h"
#include "game/core/GameManager.h"
#include "game/core/SessionHero.h"
#include "game/ui/GamePlayPanel.h"
#include "game/ui/GiftOffer.h"
#include "game/ui/LoadingPanel.h"
#include "game/ui/PowerUpOffer.h"
#include "game/ui/RatePrompt.h"
#include "game/ui/SkinPanel.h"

void UIManager::SetActivePanel(engine::GameObject* panel, bool isActive) {
  if (panel != nullptr) panel->SetActive(isActive);
}

void UIManager::SetActiveNewSkinPanel(int idSkin) { ShowSkinPanel(newSkinPanel.Get(), idSkin); }

void UIManager::SetActiveUGotNewSkinPanel(int idSkin) { ShowSkinPanel(uGotNewSkinPanel.Get(), idSkin); }

void UIManager::ShowSkinPanel(engine::GameObject* panel, int idSkin) {
  if (panel == nullptr) return;
  // The skin goes in before activation because the panel's opening code runs inside SetActive. A
  // panel without the component is still shown.
  if (SkinPanel* skin = panel->GetComponent<SkinPanel>()) skin->SetIdSkin(idSkin);
  panel->SetActive(true);
}

void UIManager::SetActiveClaimPowerUpAdsInGame(TypeofGiftForYou typeGift, Action callBack, int idSkin) {
  engine::GameObject* panel = claimPowerUpAdsInGame.Get();
  if (panel == nullptr) return;
  if (PowerUpOffer* offer = panel->GetComponent<PowerUpOffer>()) offer->SetAction(typeGift, std::move(callBack), idSkin);
  panel->SetActive(true);
}

void UIManager::SetActiveGiftForYouPanel(const DataGiftForYou& data, Action decline) {
  // An empty action is replaced here, so both paths below can call or hand on `decline` without
  // testing it.
  if (!decline) {
    decline = [] {
      SessionHero* hero = SessionHero::Current();
      if (hero != nullptr && GameManager::HasInstance()) {
        GameManager::Instance()->SpawnPowerUpWhenStartMap(hero->StockDropState());
      }
    };
  }
  engine::GameObject* panel = giftForYouPanel.Get();
  GiftOffer* offer = panel != nullptr ? panel->GetComponent<GiftOffer>() : nullptr;
  // Nothing is shown in this case, and the action runs before the call returns.
  if (data.typeGift == TypeofGiftForYou::NULLGIFT || offer == nullptr) {
    decline();
    return;
  }
  // The panel is switched on first, so its opening code has already run when the gift arrives.
  panel->SetActive(true);
  offer->SetGift(data, std::move(decline));
}

void UIManager::SetActiveLoadingPanel(Action eventEndLoading, Action eventStartLoading) {
  // This comes before the panel is touched, so the loading screen never opens without an action to
  // end it.
  if (!eventEndLoading) return;
  engine::GameObject* panel = loadingPanel.Get();
  if (panel == nullptr) return;
  panel->SetActive(true);
  if (LoadingPanel* loading = panel->GetComponent<LoadingPanel>()) {
    loading->SetCallBackLoading(std::move(eventEndLoading), std::move(eventStartLoading));
  }
}

void UIManager::ShowRate(Action callback) {
  // Copied here, not moved, because the coroutine below needs the callback too.
  if (RatePrompt* prompt = ratePanel ? ratePanel->GetComponent<RatePrompt>() : nullptr) prompt->closeRate = callback;
  StartCoroutine(ShowRateLater(std::move(callback)));
}

engine::Routine UIManager::ShowRateLater(Action callback) {
  // The first wait ends this frame, the second the next one.
  co_await engine::EndOfFrame{};
  co_await engine::EndOfFrame{};
  // Tested again after the waits, since the panel may have gone in the meantime.
  if (ratePanel) {
    ratePanel->SetActive(true);
  } else if (callback) {
    callback();
  }
}

GamePlayPanel* UIManager::GetGamePlayPanel() {
  return gameplayPanel ? gameplayPanel->GetComponent<GamePlayPanel>() : nullptr;
}

void UIManager::OpenShop(bool fromGameplay) {
  isShopInGame = fromGameplay;
  SetActiveShopPanel(true);
}

engine::GameObject& UIManager::CreateInvisiblePanel(engine::GameObject& canvas) {
  engine::GameObject& panel = engine::GameObject::Create("InvisiblePanel", &canvas);
  // Off before its components are added, so it cannot swallow touches while it is being built.
  panel.SetActive(false);
  panel.AddComponent<engine::RectTransform>().Stretch();
  auto& image = panel.AddComponent<engine::Image>();
  image.color = engine::Color::Clear();
  image.raycastTarget = true;
  invisiblePanel = panel;
  return panel;
}
