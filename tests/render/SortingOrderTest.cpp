/*
 * Runs sprites through a frame and reads their drawing order from the null device's records, where
 * horizontal position tells the sprites apart. The parameterised cases fix the order for scenes
 * that stay as created; the other tests cover changes between frames, grouping by texture and the
 * warning for unknown layers. The layer list is static, so a test that changes it has to put it
 * back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/SortingLayers.h"
#include "tests/render/RenderTest.h"

namespace {

using rendertest::RenderTest;

struct Placed {
  const char* name;
  const char* layer;
  int order;
  float z;
};

struct SortCase {
  const char* title;
  std::vector<Placed> placed;  // created in this order
  std::vector<std::string> drawn;
};

class SortingOrder : public RenderTest, public ::testing::WithParamInterface<SortCase> {
 protected:
  // Each sprite sits at its own x, so a draw record says which one it was.
  std::vector<std::string> DrawnNames(const std::vector<Placed>& placed) {
    std::vector<std::string> names;
    for (const auto& record : device().frame()) {
      // Sprites stand half a unit apart, which is 36 pixels, starting at the screen centre, 640. A
      // record at 712 gives 72 / 36 + 0.5 = 2.5, cut to index 2; the added half rounds to the
      // nearest.
      const auto index = static_cast<std::size_t>((record.quad.centerX - 640.0f) / 36.0f + 0.5f);
      names.push_back(index < placed.size() ? placed[index].name : "?");
    }
    return names;
  }
};

TEST_P(SortingOrder, DrawsLayersThenOrderThenDepthThenCreation) {
  const auto& placed = GetParam().placed;
  for (std::size_t i = 0; i < placed.size(); ++i) {
    MakeSprite(placed[i].name, {static_cast<float>(i) * 0.5f, 0, placed[i].z}, placed[i].layer, placed[i].order);
  }
  Frames(1);
  EXPECT_EQ(DrawnNames(placed), GetParam().drawn);
}

// In the first case the orders run against the layers, so sorting by order alone would reverse the
// result. In the depth case the camera at z -10 is 13 units from the sprite at 3 and 9 from the
// one at -1.
const SortCase kSortCases[] = {
    {"LayerBeatsOrder",
     {{"tutorial", "Tutorial", -50, 0}, {"die", "Die", -9, 0}, {"player", "Player", 0, 0}, {"map", "Default", 99, 0}},
     {"map", "player", "die", "tutorial"}},
    {"OrderInsideALayer", {{"b", "Player", 2, 0}, {"a", "Player", -1, 0}, {"c", "Player", 7, 0}}, {"a", "b", "c"}},
    {"FartherFirstAtEqualOrder", {{"near", "Default", 0, -1}, {"far", "Default", 0, 3}, {"mid", "Default", 0, 1}},
     {"far", "mid", "near"}},
    {"TiesKeepCreationOrder", {{"first", "Die", 1, 0}, {"second", "Die", 1, 0}, {"third", "Die", 1, 0}},
     {"first", "second", "third"}},
    {"UnknownLayerDrawsAsDefault", {{"player", "Player", 0, 0}, {"lost", "NoSuchLayer", 0, 0}}, {"lost", "player"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, SortingOrder, ::testing::ValuesIn(kSortCases),
                         [](const auto& c) { return std::string(c.param.title); });

class SortingChanges : public RenderTest {};

TEST_F(SortingChanges, ALayerChangedAtRunTimeTakesEffectNextFrame) {
  auto& a = MakeSprite("a", {0, 0, 0}, "Player");
  MakeSprite("b", {1, 0, 0}, "Player");
  Frames(1);
  ASSERT_EQ(device().frame().size(), 2u);
  EXPECT_LT(device().frame()[0].quad.centerX, device().frame()[1].quad.centerX);

  // Both sprites share layer and order so far, so a leads by creation; Tutorial lies above Player
  // and puts it after b.
  a.SetSortingLayerName("Tutorial");
  Frames(1);
  EXPECT_GT(device().frame()[0].quad.centerX, device().frame()[1].quad.centerX) << "a now draws last";
  a.SetSortingLayerName("Default");
  a.SetSortingOrder(0);
  Frames(1);
  EXPECT_LT(device().frame()[0].quad.centerX, device().frame()[1].quad.centerX);
}

TEST_F(SortingChanges, TiesGroupByTextureToSaveSwitches) {
  const engine::Sprite* button = engine::AtlasLibrary::Current().FindSprite("ui", "btn_left");
  for (int i = 0; i < 4; ++i) {
    auto& r = MakeSprite("s", {static_cast<float>(i) * 0.5f, 0, 0});
    // Coins and buttons alternate, so plain creation order would switch textures four times;
    // grouping needs two.
    if (i % 2 == 1) r.sprite = button;
  }
  Frames(1);
  ASSERT_EQ(device().frame().size(), 4u);
  EXPECT_EQ(device().textureSwitches(), 2u);
  EXPECT_LT(device().frame()[0].quad.centerX, device().frame()[1].quad.centerX) << "creation order inside a group";
}

TEST_F(SortingChanges, UnknownLayerWarnsOnce) {
  // Capturing starts before the sprite exists, so a warning is caught whether naming the layer or
  // drawing raises it, and three frames would show a repeat.
  engine::LogCapture log;
  MakeSprite("lost", {0, 0, 0}, "Nowhere");
  Frames(3);
  int warnings = 0;
  for (const auto& line : log.Lines()) warnings += line.text.find("Nowhere") != std::string::npos ? 1 : 0;
  EXPECT_EQ(warnings, 1);
}

TEST_F(SortingChanges, AReconfiguredListReordersExistingRenderers) {
  MakeSprite("die", {0, 0, 0}, "Die");
  MakeSprite("player", {1, 0, 0}, "Player");
  Frames(1);
  EXPECT_GT(device().frame()[0].quad.centerX, device().frame()[1].quad.centerX) << "Player (right) first";

  const auto saved = engine::SortingLayers::Names();
  engine::SortingLayers::Configure({"Default", "Die", "Player", "Tutorial"});
  Frames(1);
  // The saved list goes back at once; the last frame's records are already made and do not change.
  engine::SortingLayers::Configure(saved);
  EXPECT_LT(device().frame()[0].quad.centerX, device().frame()[1].quad.centerX) << "Player now above Die";
}

TEST_F(SortingChanges, DisabledAndDestroyedRenderersDrawNothing) {
  auto& a = MakeSprite("a", {0, 0, 0});
  auto& b = MakeSprite("b", {1, 0, 0});
  MakeSprite("c", {2, 0, 0});
  a.SetEnabled(false);
  engine::GameObject::Destroy(b.gameObject());
  Frames(2);
  ASSERT_EQ(device().frame().size(), 1u);
  // Only c is left: x = 2 puts it at 640 + 144 = 784.
  EXPECT_NEAR(device().frame()[0].quad.centerX, 640 + 2 * 72, 0.01);
  a.SetEnabled(true);
  Frames(1);
  EXPECT_EQ(device().frame().size(), 2u);
}

}  // namespace
