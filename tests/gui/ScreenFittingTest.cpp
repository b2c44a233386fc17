/*
 * Tests three small game components: one makes an element cover its parent even when turned, one
 * grows a panel's content from nothing at each showing, and one puts a renderer in a sorting
 * layer. The last two are built on inactive objects and switched on afterwards, so their fields
 * are filled in before they first come on.
 */
#include <gtest/gtest.h>

#include "engine/math/Quat.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/time/Clock.h"
#include "game/core/ResizeGroundUI.h"
#include "game/core/SetRenderLayer.h"
#include "game/core/SmoothUI.h"
#include "tests/gui/UiTest.h"

namespace {

using engine::Vec2;

class GroundFit : public uitest::UiTest {};

TEST_F(GroundFit, ATurnedElementCoversItsParentExactly) {
  engine::GameObject& panel = engine::GameObject::Create("Panel", &canvasObject());
  auto& parent = panel.AddComponent<engine::RectTransform>();
  parent.SetSizeDelta({500, 200});
  // The size and offset start out wrong on purpose of the check: both must be overwritten by the
  // fit.
  auto& ground = MakeImage("Ground", {0.5f, 0.5f}, {10, 10}, {33, -12}, &panel);
  ground.transform().SetLocalEulerAngles({0, 0, 90});
  auto& fit = ground.gameObject().AddComponent<ResizeGroundUI>();
  fit.rectTrans = &ground.rectTransform();
  fit.rectParent = &parent;
  Frames(1);
  EXPECT_TRUE(ground.transform().localPosition() == engine::Vec3(0, 0, 0));
  // Width and height are swapped because the size is measured along the element's own turned axes.
  EXPECT_TRUE(ground.rectTransform().size() == Vec2(200, 500));
  // Turned a quarter, its picture spans the parent: 500 across, 200 up.
  ASSERT_EQ(device().frame().size(), 1u);
  // The recorded width and height are those before turning, and the angle carries the quarter
  // turn.
  const auto& quad = device().frame()[0].quad;
  EXPECT_NEAR(quad.width, 200, 0.01);
  EXPECT_NEAR(quad.height, 500, 0.01);
  // Adding 360 before the remainder makes -270 and 90 count as the same angle.
  EXPECT_NEAR(std::fmod(quad.angle + 360, 360), 90, 0.01);
}

class Pop : public uitest::UiTest {
 protected:
  // The panel stays inactive until a test shows it, so the content list is complete when the pop
  // starts.
  SmoothUI& MakePanel() {
    panel = &engine::GameObject::Create("Pause", &canvasObject());
    panel->SetActive(false);
    panel->AddComponent<engine::RectTransform>();
    auto& pop = panel->AddComponent<SmoothUI>();
    for (int i = 0; i < 2; ++i) {
      auto& content = MakeImage("Content", {0.5f, 0.5f}, {50, 50}, {0, 0}, panel);
      contents.push_back(&content.gameObject());
      pop.listChildContent.emplace_back(&content.gameObject());
    }
    return pop;
  }
  float Scale(int i) { return contents[static_cast<std::size_t>(i)]->transform().localScale().x; }
  engine::GameObject* panel = nullptr;
  std::vector<engine::GameObject*> contents;
};

TEST_F(Pop, EveryShowingGrowsTheContentFromNothingOnRealTime) {
  MakePanel();
  engine::Time::SetTimeScale(0);  // a pausing panel
  panel->SetActive(true);
  // The content is at zero as soon as SetActive returns, before a frame could draw it at full
  // size.
  EXPECT_FLOAT_EQ(Scale(0), 0);
  Seconds(0.4);
  EXPECT_GT(Scale(0), 0.9f) << "ease-out-back is past nine tenths half way";
  // The growth takes 0.8 seconds, so 0.85 in total is past its end and the scale must have settled
  // at exactly 1.
  Seconds(0.45);
  EXPECT_FLOAT_EQ(Scale(0), 1);
  EXPECT_FLOAT_EQ(Scale(1), 1);

  panel->SetActive(false);
  panel->SetActive(true);
  EXPECT_FLOAT_EQ(Scale(1), 0) << "again from nothing";
}

TEST_F(Pop, ReopeningMidwayRestartsWithoutAFight) {
  MakePanel();
  panel->SetActive(true);
  Seconds(0.3);
  panel->SetActive(false);
  panel->SetActive(true);
  // After 0.3 seconds the first run was already near full size. A small scale here shows that it
  // no longer writes to the content.
  Frames(1);
  const float early = Scale(0);
  EXPECT_LT(early, 0.2f);
  Seconds(0.85);
  EXPECT_FLOAT_EQ(Scale(0), 1);
}

TEST_F(Pop, MissingEntriesAreSkipped) {
  auto& pop = MakePanel();
  // One entry now refers to a destroyed object and the next line adds an empty one. The valid
  // entry between them must still grow.
  engine::GameObject::DestroyImmediate(*contents[0]);
  pop.listChildContent.emplace_back();
  panel->SetActive(true);
  EXPECT_FLOAT_EQ(Scale(1), 0);
  Seconds(1);
  EXPECT_FLOAT_EQ(Scale(1), 1);
}

class RenderLayer : public uitest::UiTest {};

TEST_F(RenderLayer, PutsTheRendererInItsLayerWhenCreated) {
  engine::GameObject& text = engine::GameObject::Create("Score text");
  text.SetActive(false);
  auto& renderer = text.AddComponent<engine::TextRenderer>();
  auto& set = text.AddComponent<SetRenderLayer>();
  set.sortingLayerName = "Die";
  set.sortingOrder = 7;
  text.SetActive(true);
  EXPECT_EQ(renderer.sortingLayerName(), "Die");
  EXPECT_EQ(renderer.sortingOrder(), 7);
}

}  // namespace
