/*
 * Checks that the manager's calls switch panels on and off and that its invisible panel blocks
 * touches. The fixture puts real panels under the canvas, each with a probe that adds the panel's
 * name to a list when enabled, so tests can read which panels opened and how often.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/UIManager.h"
#include "tests/gui/UiTest.h"

namespace {

// AddComponent gives the probe no arguments, so it finds the current test's list through this
// pointer. SetUp must set it before a panel is shown.
std::vector<std::string>* gOpened = nullptr;

/// A panel's own opening code.
class PanelProbe : public engine::Component {
 public:
  void OnEnable() override { gOpened->push_back(gameObject().name()); }
};

class Panels : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    gOpened = &opened;
    manager = UIManager::Instance();
    manager->gameplayPanel = &Panel("Gameplay");
    manager->pausePanel = &Panel("Pause");
    // Made after the other panels, so as a later sibling it lies over them.
    manager->CreateInvisiblePanel(canvasObject());
  }
  engine::GameObject& Panel(const char* name) {
    engine::GameObject& panel = engine::GameObject::Create(name, &canvasObject());
    // Switched off before the probe is added, so building a panel records no opening.
    panel.SetActive(false);
    panel.AddComponent<engine::RectTransform>().Stretch();
    panel.AddComponent<PanelProbe>();
    return panel;
  }
  UIManager* manager = nullptr;
  std::vector<std::string> opened;
};

TEST_F(Panels, ShowingRunsThePanelsOpeningCodeInsideTheCall) {
  manager->SetActiveGameplayPanel(true);
  // No frame has run in between, so the name can have been added only during the call.
  EXPECT_EQ(opened, std::vector<std::string>{"Gameplay"});
  manager->SetActiveGameplayPanel(true);
  EXPECT_EQ(opened.size(), 1u) << "already on: nothing runs again";
}

TEST_F(Panels, SeveralPanelsMayBeOnAtOnce) {
  manager->SetActiveGameplayPanel(true);
  manager->SetActivePausePanel(true);
  EXPECT_TRUE(manager->gameplayPanel->activeSelf()) << "the HUD stays under the pause panel";
  manager->SetActivePausePanel(false);
  EXPECT_TRUE(manager->gameplayPanel->activeSelf());
  EXPECT_FALSE(manager->pausePanel->activeSelf());
}

TEST_F(Panels, AMissingPanelIsIgnored) {
  // The fixture assigns the gameplay and pause panels alone, so this call and the next find no
  // panel to show.
  manager->SetActiveShopPanel(true);
  manager->ShowForceUpdate();
  EXPECT_TRUE(opened.empty());
}

TEST_F(Panels, TheInvisiblePanelSwallowsEveryTouchWhileOn) {
  // The parent fills the canvas, so the button's centre is 70 pixels in from the screen's top
  // right corner, at (1210, 650).
  auto& button = MakeButton("Pause button", {1, 1}, {90, 90}, {-70, -70}, manager->gameplayPanel.Get());
  uitest::ButtonLog log(button);
  manager->SetActiveGameplayPanel(true);
  ASSERT_EQ(manager->invisiblePanel->name(), "InvisiblePanel");
  manager->SetActiveInvisiblePanel(true);
  Finger(1, engine::PointerPhase::Down, {1280 - 70, 720 - 70});
  Finger(1, engine::PointerPhase::Up, {1280 - 70, 720 - 70});
  EXPECT_EQ(log.presses, 0);
  manager->SetActiveInvisiblePanel(false);
  Finger(1, engine::PointerPhase::Down, {1280 - 70, 720 - 70});
  Finger(1, engine::PointerPhase::Up, {1280 - 70, 720 - 70});
  EXPECT_EQ(log.clicks, 1);
}

}  // namespace
