/*
 * Opens seven panels in turn at four screen sizes and measures the buttons of each one on the
 * screen. ScreenBox turns a button's rectangle into pixels through its canvas, and the test
 * compares that box with the screen edges and with the boxes already placed on the same panel. A
 * panel is switched off again before the next one opens, so the buttons of two panels are not
 * compared with each other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/Button.h"
#include "game/core/PlayAudioClick.h"
#include "tests/ui/UiWorld.h"

namespace {

struct Box {
  float left, bottom, right, top;
};

/// The element's rectangle on the screen, in pixels.
Box ScreenBox(engine::GameObject& element) {
  // The element needs a RectTransform and a Canvas above it, as neither pointer is checked before
  // use.
  auto* rect = element.GetComponent<engine::RectTransform>();
  auto* canvas = element.GetComponentInParent<engine::Canvas>(true);
  const engine::Vec2 min = rect->rectMin();
  const engine::Vec2 size = rect->size();
  const engine::Vec3 a = canvas->View().WorldToScreen(element.transform().TransformPoint({min.x, min.y, 0}));
  const engine::Vec3 b = canvas->View().WorldToScreen(element.transform().TransformPoint({min.x + size.x, min.y + size.y, 0}));
  // The two corners may come out in either order, so they are sorted: (300, 90) and (100, 40) give
  // left 100, bottom 40, right 300, top 90.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

struct Screen {
  int width, height;
};

class LayoutTest : public uitest::UiWorld, public ::testing::WithParamInterface<Screen> {};

// Every button of every panel is on the screen, whole, apart from the others and clicks audibly (the
// hero's controls excepted), from 4:3 to 21:9.
TEST_P(LayoutTest, EveryButtonOfEveryPanelFitsTheScreenAndStandsApart) {
  const Screen screen = GetParam();
  // The size is set before the scene is built, so that the layout starts out with it.
  engine::Display::Current().SetSize(screen.width, screen.height);
  BuildToMainMenu();
  for (const engine::Ref<engine::GameObject>* panel :
       {&panels->mainPanel, &panels->selectLevelPanel, &panels->gameplayPanel, &panels->victoryPanel,
        &panels->pausePanel, &panels->revivePanel, &panels->falseLevelPanel}) {
    SCOPED_TRACE((*panel)->name());
    (*panel)->SetActive(true);
    Seconds(1);  // dialogs pop in
    std::vector<engine::Button*> buttons;
    (*panel)->GetComponentsInChildren(buttons);
    std::vector<std::pair<std::string, Box>> boxes;
    for (engine::Button* button : buttons) {
      engine::GameObject& object = button->gameObject();
      const bool control = object.parent() != nullptr && object.parent()->name() == "Controls";
      EXPECT_TRUE(control || object.GetComponent<PlayAudioClick>() != nullptr) << object.name() << " clicks audibly";
      // Skipped only after the sound check, which therefore still covers it. Its box would overlap
      // the other buttons.
      if (object.name() == "Dim") continue;  // the tap-anywhere area
      const Box box = ScreenBox(object);
      EXPECT_GT(box.right - box.left, 40) << object.name() << " is big enough for a thumb";
      EXPECT_GT(box.top - box.bottom, 40) << object.name() << " is big enough for a thumb";
      // Half a pixel of slack absorbs rounding: on a screen 1280 wide, a right edge at 1280.4
      // still passes.
      EXPECT_GE(box.left, -0.5f) << object.name();
      EXPECT_GE(box.bottom, -0.5f) << object.name();
      EXPECT_LE(box.right, screen.width + 0.5f) << object.name();
      EXPECT_LE(box.top, screen.height + 0.5f) << object.name();
      // Comparing only with boxes placed earlier checks each pair once. Edges that just touch
      // count as apart.
      for (const auto& [other, placed] : boxes) {
        const bool apart = box.right <= placed.left || placed.right <= box.left || box.top <= placed.bottom ||
                           placed.top <= box.bottom;
        EXPECT_TRUE(apart) << object.name() << " overlaps " << other;
      }
      boxes.emplace_back(object.name(), box);
    }
    // Without this, a panel with no buttons to measure would pass unnoticed.
    EXPECT_FALSE(boxes.empty());
    (*panel)->SetActive(false);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutTest,
                         ::testing::Values(Screen{1440, 1080}, Screen{1280, 800}, Screen{1280, 720}, Screen{2520, 1080}),
                         [](const auto& param) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, hence the x, as in 1440x1080.
                           return std::to_string(param.param.width) + "x" + std::to_string(param.param.height);
                         });

}  // namespace
