/*
 * Paints one level cell by comparing its number with the newest map, and turns a tap into a map
 * load. SetUI must run first, because it stores the number that the tap reads later. The tap
 * compares that number with the newest map again instead of relying on the colour shown.
 */
#include "game/ui/ButtonLevel.h"

#include <string>

#include "engine/gui/Graphic.h"
#include "game/core/GameManager.h"
#include "game/ui/UIManager.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool show) {
  if (object) object->SetActive(show);
}

}  // namespace

void ButtonLevel::Awake() {
  if (!thisButton) thisButton = gameObject().GetComponent<engine::Button>();
  if (thisButton) thisButton->AddClickListener([this] { OnclickThisButton(); }, this);
}

void ButtonLevel::SetUI(int level, int /*numberLevelInWorld*/) {
  GameManager& manager = *GameManager::Instance();
  const int newest = manager.Map();
  numberCurrentLevel = level;
  if (textLevel) {
    textLevel->text = std::to_string(level);
    textLevel->gameObject().SetActive(true);
  }
  Show(parrentListStar, level < newest);
  const int stars = manager.GetDataStarInMap(level);
  // Stars fill from the front: with 2 saved, entries 0 and 1 are set and entry 2 is cleared.
  for (std::size_t i = 0; i < listStar.size(); ++i) {
    if (listStar[i]) listStar[i]->SetStateStar(static_cast<int>(i) < stars);
  }
  Show(yellow, level < newest);
  Show(green, level == newest);
  Show(gray, level > newest);
  // The pressed look darkens the background on show.
  const engine::Ref<engine::GameObject>& shown = level < newest ? yellow : level == newest ? green : gray;
  if (thisButton && shown) thisButton->targetGraphic = shown->GetComponent<engine::Graphic>();
  if (level > newest && textLevel) textLevel->gameObject().SetActive(false);
}

void ButtonLevel::OnclickThisButton() {
  GameManager& manager = *GameManager::Instance();
  // Checked ahead of the lock, which would otherwise swallow the tap without the notice.
  if (numberCurrentLevel > GameManager::MAP_MAX) {
    manager.CommingSoon();
    return;
  }
  if (numberCurrentLevel > manager.Map()) return;
  // The callbacks take a copy of the number, so they don't need this cell afterwards.
  const int level = numberCurrentLevel;
  UIManager::Instance()->SetActiveLoadingPanel(
      [level] {
        GameManager::Instance()->LoadMap(level);
        UIManager::Instance()->SetActiveSelectLevelPanel(false);
      },
      [level] { GameManager::Instance()->PreLoadMapAsync(level); });
}
