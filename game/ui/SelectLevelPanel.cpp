/*
 * Pages through the level buttons and leads on to the newest map, the main menu or a coin video.
 * Awake collects the buttons and wires the listeners once; each time the panel is enabled it
 * refills itself and asks for the bottom banner, which goes again when it is disabled. Every page
 * change goes through FillDataToUI, which sets the current page and its first level before it
 * updates the buttons and the star total from them.
 */
#include "game/ui/SelectLevelPanel.h"

#include <algorithm>
#include <string>

#include "game/core/GameManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiServices.h"

void SelectLevelPanel::Awake() {
  listButtonLevel.clear();
  if (parrentListButtonLevel) {
    // With fewer children than kButtons the list is just shorter, and children past the limit are
    // never filled.
    const std::size_t count = std::min(kButtons, parrentListButtonLevel->childCount());
    for (std::size_t i = 0; i < count; ++i) {
      listButtonLevel.emplace_back(parrentListButtonLevel->GetChild(i)->GetComponent<ButtonLevel>());
    }
  }
  if (textCoinWatchAds) textCoinWatchAds->text = "+" + std::to_string(numberCoinWatchAds);
  if (buttonBack) buttonBack->AddClickListener([this] { OnclickButtonBack(); }, this);
  if (buttonNext) buttonNext->AddClickListener([this] { OnClickButtonNext(); }, this);
  if (buttonBackToMainPanel) buttonBackToMainPanel->AddClickListener([this] { OnclickButonBackToMainPanel(); }, this);
  if (buttonNextMap) buttonNextMap->AddClickListener([this] { OnclickButtonNextMap(); }, this);
  if (buttonWatchAdsAddCoin) buttonWatchAdsAddCoin->AddClickListener([this] { OnclickButtonWatchAds(); }, this);
}

void SelectLevelPanel::OnEnable() {
  FillDataToUI(GetFirstIndexPage());
  UiServices::Current().ShowBannerBottom(panelAds.Get());
}

void SelectLevelPanel::OnDisable() { UiServices::Current().HideBanner(); }

int SelectLevelPanel::GetFirstIndexPage() const {
  // Maps count from 1 and pages from 0: with 15 levels to a page, map 15 gives 14 / 15 = 0 and map
  // 16 gives 15 / 15 = 1. A map of 0 is clamped to page 0, and a page size of 0 or less also gives
  // 0 instead of dividing by it.
  return numberLevelInPage > 0 ? std::max(0, GameManager::Instance()->Map() - 1) / numberLevelInPage : 0;
}

void SelectLevelPanel::FillDataToUI(int indexPage) {
  GameManager& manager = *GameManager::Instance();
  indexPage = std::max(0, indexPage);
  // Page 2 of 15 levels starts at 2 * 15 + 1 = 31.
  fisrtLevelInPage = indexPage * numberLevelInPage + 1;
  indexCurrentPage = indexPage;
  if (buttonBack) buttonBack->gameObject().SetActive(fisrtLevelInPage != 1);
  if (buttonNext) buttonNext->gameObject().SetActive(true);
  for (std::size_t i = 0; i < listButtonLevel.size(); ++i) {
    if (listButtonLevel[i]) listButtonLevel[i]->SetUI(fisrtLevelInPage + static_cast<int>(i), numberLevelInWorld);
  }
  if (textTotalStarInCurrentPage) {
    // Three stars a level, so a page of 15 is shown out of 45.
    textTotalStarInCurrentPage->text =
        std::to_string(manager.GetDataStarInCurrentPageSelectLevel(fisrtLevelInPage, numberLevelInPage)) + "/" +
        std::to_string(numberLevelInPage * 3);
  }
}

void SelectLevelPanel::OnclickButtonBack() { FillDataToUI(indexCurrentPage - 1); }

void SelectLevelPanel::OnClickButtonNext() { FillDataToUI(indexCurrentPage + 1); }

void SelectLevelPanel::OnclickButonBackToMainPanel() {
  gameObject().SetActive(false);
  UIManager::Instance()->SetActiveMainPanel(true);
}

void SelectLevelPanel::OnclickButtonNextMap() {
  GameManager& manager = *GameManager::Instance();
  const int map = manager.Map();
  if (map > GameManager::MAP_MAX) {
    manager.CommingSoon();
    return;
  }
  // The loading screen calls back later, so the end action holds a reference it can test and the
  // map number read at the click.
  engine::Ref<engine::GameObject> self = &gameObject();
  UIManager::Instance()->SetActiveLoadingPanel(
      [self, map] {
        if (self) self->SetActive(false);
        GameManager::Instance()->LoadMap(map);
      },
      [map] { GameManager::Instance()->PreLoadMapAsync(map); });
}

void SelectLevelPanel::OnclickButtonWatchAds() {
  engine::Ref<SelectLevelPanel> self = this;
  UiServices::Current().ShowVideoReward(
      [self] {
        if (!self) return;
        engine::Transform* panel = &self->transform();
        GameManager::Instance()->CallTextAddCoin(TypeOfGiftSpin::Coin, panel, panel, self->numberCoinWatchAds, {},
                                                 TypeOfIconCoin::Null);
      },
      RewardFor::ClaimCoinInSelectLevel);
}
