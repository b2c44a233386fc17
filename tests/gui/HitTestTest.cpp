/*
 * Checks which button a screen point resolves to, by asking ButtonAt directly and by sending
 * finger events and counting what a button reports. The first suite repeats its tests on three
 * screen shapes and converts canvas units to pixels with the canvas's scale factor. The second
 * keeps the fixture's 1280x720 screen, where a canvas unit is one pixel, and stacks elements to
 * see which one wins.
 */
#include <gtest/gtest.h>

#include "engine/gui/UIEventSystem.h"
#include "tests/gui/UiTest.h"

namespace {

using engine::Vec2;

struct ShapeCase {
  const char* title;
  int width, height;
};

/// On-screen controls anchored to the screen's corners, a pause button at the top right: wherever
/// the screen's shape puts them, a touch on each finds it, and a touch between finds nothing.
class HitTesting : public uitest::UiTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(HitTesting, CornerControlsAreFoundOnEveryScreenShape) {
  Screen(GetParam().width, GetParam().height);
  auto& left = MakeButton("Left", {0, 0}, {160, 160}, {120, 120});
  auto& jump = MakeButton("Jump", {1, 0}, {160, 160}, {-120, 120});
  auto& pause = MakeButton("Pause", {1, 1}, {90, 90}, {-70, -70});
  // The frame lets the canvas take up the new screen size, so the scale factor read below belongs
  // to this shape.
  Frames(1);
  const float w = static_cast<float>(GetParam().width);
  const float h = static_cast<float>(GetParam().height);
  // At 1024x768 the factor is sqrt(0.8 * 1.0667), about 0.924, so a button 120 units from an edge
  // sits about 111 pixels from it.
  const float s = canvas().scaleFactor();
  auto& events = engine::UIEventSystem::Current();
  EXPECT_EQ(events.ButtonAt({120 * s, 120 * s}), &left);
  EXPECT_EQ(events.ButtonAt({w - 120 * s, 120 * s}), &jump);
  EXPECT_EQ(events.ButtonAt({w - 70 * s, h - 70 * s}), &pause);
  EXPECT_EQ(events.ButtonAt({w / 2, h / 2}), nullptr);
  // Just outside the left button's picture.
  EXPECT_EQ(events.ButtonAt({(120 + 82) * s, 120 * s}), nullptr);
}

TEST_P(HitTesting, TheTouchAreaCanBeLargerThanThePicture) {
  Screen(GetParam().width, GetParam().height);
  auto& left = MakeButton("Left", {0, 0}, {160, 160}, {120, 120});
  // Padding is added on each side in canvas units: the reach from the centre grows from 80 to 110,
  // so the probe at 100 hits and the one at 115 misses.
  left.gameObject().GetComponent<engine::Image>()->raycastPadding = 30;
  Frames(1);
  const float s = canvas().scaleFactor();
  EXPECT_EQ(engine::UIEventSystem::Current().ButtonAt({(120 + 100) * s, 120 * s}), &left);
  EXPECT_EQ(engine::UIEventSystem::Current().ButtonAt({(120 + 115) * s, 120 * s}), nullptr);
}

const ShapeCase kShapes[] = {{"FourThree", 1024, 768}, {"SixteenNine", 1920, 1080}, {"TwentyOneNine", 2520, 1080}};
// GoogleTest builds each test's name from the title, so titles must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Shapes, HitTesting, ::testing::ValuesIn(kShapes),
                         [](const auto& c) { return std::string(c.param.title); });

class Swallowing : public uitest::UiTest {};

TEST_F(Swallowing, ThePanelOnTopTakesTheTouch) {
  auto& under = MakeButton("Under", {0.5f, 0.5f}, {200, 100}, {0, 0});
  uitest::ButtonLog log(under);
  // Made after the button, so it lies on top, and it takes touches although its colour is fully
  // transparent.
  auto& panel = MakeCover("Invisible");
  Finger(1, engine::PointerPhase::Down, {640, 360});
  Finger(1, engine::PointerPhase::Up, {640, 360});
  EXPECT_EQ(log.presses + log.clicks, 0);

  // An inactive cover drops out of the hit test, so the same tap now reaches the button.
  panel.gameObject().SetActive(false);
  Finger(1, engine::PointerPhase::Down, {640, 360});
  Finger(1, engine::PointerPhase::Up, {640, 360});
  EXPECT_EQ(log.presses, 1);
  EXPECT_EQ(log.clicks, 1);
}

TEST_F(Swallowing, NonTargetsLetTouchesThrough) {
  auto& under = MakeButton("Under", {0.5f, 0.5f}, {200, 100}, {0, 0});
  auto& label = MakeCover("Decoration");
  label.raycastTarget = false;
  EXPECT_EQ(engine::UIEventSystem::Current().ButtonAt({640, 360}), &under);
}

TEST_F(Swallowing, AChildPictureBelongsToItsButton) {
  auto& button = MakeButton("Button", {0.5f, 0.5f}, {200, 100}, {0, 0});
  // The icon is the topmost picture at the centre, but a hit on it counts for the button above it
  // in the hierarchy.
  MakeImage("Icon", {0.5f, 0.5f}, {40, 40}, {0, 0}, &button.gameObject());
  EXPECT_EQ(engine::UIEventSystem::Current().ButtonAt({640, 360}), &button);
}

TEST_F(Swallowing, LaterSiblingsAreOnTop) {
  auto& first = MakeButton("First", {0.5f, 0.5f}, {200, 100}, {0, 0});
  // The buttons span x 540..740 and 590..790. Both contain 710, where the later one wins, while
  // 570 lies in the first alone.
  auto& second = MakeButton("Second", {0.5f, 0.5f}, {200, 100}, {50, 0});
  EXPECT_EQ(engine::UIEventSystem::Current().ButtonAt({640 + 70, 360}), &second);
  EXPECT_EQ(engine::UIEventSystem::Current().ButtonAt({640 - 70, 360}), &first);
}

TEST_F(Swallowing, AHigherCanvasIsOnTop) {
  auto& low = MakeButton("Low", {0.5f, 0.5f}, {200, 100}, {0, 0});
  engine::GameObject& overlay = engine::GameObject::Create("Overlay");
  auto& top = overlay.AddComponent<engine::Canvas>();
  top.sortingOrder = 5;
  EXPECT_EQ(engine::UIEventSystem::Current().ButtonAt({640, 360}), &low);
  // Sorting order decides before sibling order does: this button covers the other because its
  // canvas has the higher order.
  auto& high = MakeButton("High", {0.5f, 0.5f}, {200, 100}, {0, 0}, &overlay);
  EXPECT_EQ(engine::UIEventSystem::Current().ButtonAt({640, 360}), &high);
}

}  // namespace
