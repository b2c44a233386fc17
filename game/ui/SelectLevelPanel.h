#pragma once
#include <vector>

#include "engine/assets/ComponentFields.h"
#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "engine/gui/RectTransform.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/ui/ButtonLevel.h"

/// The level select: pages of level buttons with the page's star total, paging arrows, a play
/// button for the newest map, a video for coins, and the way back to the main menu. It opens on
/// the page holding the newest map. Pages go on past the last map (their buttons are locked).
class SelectLevelPanel final : public engine::Component {
 public:
  static constexpr std::size_t kButtons = 15;

  engine::Ref<engine::RectTransform> panelAds;
  engine::Ref<engine::Label> textTotalStarInCurrentPage;
  engine::Ref<engine::GameObject> parrentListButtonLevel;
  int numberLevelInPage = 15;
  int numberLevelInWorld = 15;
  int numberCoinWatchAds = 100;
  engine::Ref<engine::Label> textCoinWatchAds;
  /// The level buttons: the first 15 children of parrentListButtonLevel.
  std::vector<engine::Ref<ButtonLevel>> listButtonLevel;
  int fisrtLevelInPage = 1;
  int indexCurrentPage = 0;
  engine::Ref<engine::Button> buttonBack;
  engine::Ref<engine::Button> buttonNext;
  engine::Ref<engine::Button> buttonWatchAdsAddCoin;
  engine::Ref<engine::Button> buttonBackToMainPanel;
  engine::Ref<engine::Button> buttonNextMap;

  /// The page (from 0) holding the newest map.
  int GetFirstIndexPage() const;
  void FillDataToUI(int indexPage);
  void OnclickButtonBack();
  void OnClickButtonNext();
  void OnclickButonBackToMainPanel();
  /// The newest map behind the loading screen; "Coming Soon!" once every map is won.
  void OnclickButtonNextMap();
  /// A video; once watched, numberCoinWatchAds coins fly to the coin counter.
  void OnclickButtonWatchAds();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  QR_FIELDS(SelectLevelPanel, panelAds, textTotalStarInCurrentPage, parrentListButtonLevel, numberLevelInPage,
            numberLevelInWorld, numberCoinWatchAds, textCoinWatchAds, buttonBack, buttonNext, buttonWatchAdsAddCoin,
            buttonBackToMainPanel, buttonNextMap)
};
