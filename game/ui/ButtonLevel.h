#pragma once
#include <vector>

#include "engine/assets/ComponentFields.h"
#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/ui/StarInButtonSelectLevel.h"

/// One map on a level-select page: yellow with its saved stars when won, green for the newest
/// map, gray and nameless when locked. Tapping a won or the newest map loads it behind the
/// loading screen; a locked one does nothing; one past the last map says "Coming Soon!".
class ButtonLevel final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> yellow;
  engine::Ref<engine::GameObject> green;
  engine::Ref<engine::GameObject> gray;
  engine::Ref<engine::Label> textLevel;
  std::vector<engine::Ref<StarInButtonSelectLevel>> listStar;
  engine::Ref<engine::GameObject> parrentListStar;
  engine::Ref<engine::Button> thisButton;  // the button on this object when not set
  int numberCurrentLevel = 0;

  void SetUI(int level, int numberLevelInWorld);
  void OnclickThisButton();

  void Awake() override;

  QR_FIELDS(ButtonLevel, yellow, green, gray, textLevel, listStar, parrentListStar, thisButton)
};
