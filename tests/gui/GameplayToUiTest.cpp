/*
 * Checks that a user-interface image can be laid exactly over an object in the game world,
 * although the two are seen by different cameras. The comparison uses the quads that reach the
 * render device, so both cameras and the canvas scale take part in it.
 */
#include <gtest/gtest.h>

#include "engine/render/AtlasLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/gui/UiTest.h"

namespace {

struct ShapeCase {
  const char* title;
  int width, height;
};

/// What GameplayToUI does: a world point through the gameplay camera to the screen, then through
/// the user-interface camera into the canvas's world. An image put there covers the world point.
class GameplayToUi : public uitest::UiTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(GameplayToUi, AnImageAtTheMappedPointCoversTheWorldPoint) {
  Screen(GetParam().width, GetParam().height);
  engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject.SetTag("MainCamera");
  cameraObject.transform().SetPosition({37, 4, -10});
  auto& gameplay = cameraObject.AddComponent<engine::Camera>();
  gameplay.orthographicSize = 6;
  engine::GameObject& star = engine::GameObject::Create("Star");
  // The star is 3.5 right of the camera and 1.75 below it. At the centre of the view, a wrong
  // scale or a flipped axis would go unnoticed.
  star.transform().SetPosition({40.5f, 2.25f, 0});
  star.AddComponent<engine::SpriteRenderer>().sprite = engine::AtlasLibrary::Current().FindSprite("world", "star");

  auto& icon = MakeImage("Star icon", {0.5f, 0.5f}, {20, 20}, {0, 0});
  const engine::Camera& ui = *canvas().worldCamera;
  icon.transform().SetPosition(ui.ScreenToWorldPoint(gameplay.WorldToScreenPoint(star.transform().position())));
  Frames(1);
  // Exactly two quads, the world's sprite first and the overlay second. The indexes below rely on
  // that, so the test stops here if the count differs.
  ASSERT_EQ(device().frame().size(), 2u);
  const auto& world = device().frame()[0].quad;
  const auto& overlay = device().frame()[1].quad;
  EXPECT_NEAR(overlay.centerX, world.centerX, 0.01);
  EXPECT_NEAR(overlay.centerY, world.centerY, 0.01);
  // The icon keeps its canvas size of 20 times the canvas scale. Only its position comes from the
  // gameplay camera.
  EXPECT_NEAR(overlay.width, 20 * canvas().scaleFactor(), 0.01);
}

// A narrow, a reference and a wide screen, so the mapping cannot depend on one shape.
const ShapeCase kShapes[] = {{"FourThree", 1024, 768}, {"SixteenNine", 1280, 720}, {"TwentyOneNine", 2520, 1080}};
INSTANTIATE_TEST_SUITE_P(Shapes, GameplayToUi, ::testing::ValuesIn(kShapes),
                         [](const auto& c) { return std::string(c.param.title); });

}  // namespace
