/*
 * Pins down how anchors, pivot, size delta and anchored position combine into a rectangle's size
 * and place. The parameterised cases lay a child in a 400x200 parent and read the result straight
 * after the setters, because layout needs no frame. The other tests resize the parent, change the
 * screen or set one axis, and check that the anchoring still holds.
 */
#include <gtest/gtest.h>

#include "tests/gui/UiTest.h"

namespace {

using engine::RectTransform;
using engine::Vec2;

// The size is the parent's size times the anchor span, plus sizeDelta: with margins, 400 - 20 by
// 200 - 10 gives 380x190. The pivot lands at the anchor point plus anchoredPosition. For the top
// left case that is (-200, 100) + (10, -10) = (-190, 90), and with the pivot on the child's top
// edge its lower left corner is 40 below, at (-190, 50).
struct AnchorCase {
  const char* title;
  Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  Vec2 expectedSize;
  Vec2 expectedLowerLeft;  // in the parent's local space (parent 400 x 200, pivot at its centre)
};

class Anchors : public uitest::UiTest, public ::testing::WithParamInterface<AnchorCase> {
 protected:
  // With the pivot at its centre, the parent's local space runs from -200 to 200 across and from
  // -100 to 100 up.
  RectTransform& Parent() {
    engine::GameObject& parent = engine::GameObject::Create("Parent", &canvasObject());
    auto& rect = parent.AddComponent<RectTransform>();
    rect.SetSizeDelta({400, 200});
    return rect;
  }
};

TEST_P(Anchors, PlaceAndSizeTheRectangle) {
  const AnchorCase& c = GetParam();
  RectTransform& parent = Parent();
  engine::GameObject& child = engine::GameObject::Create("Child", &parent.gameObject());
  auto& rect = child.AddComponent<RectTransform>();
  rect.SetAnchors(c.anchorMin, c.anchorMax);
  rect.SetPivot(c.pivot);
  rect.SetSizeDelta(c.sizeDelta);
  rect.SetAnchoredPosition(c.anchoredPosition);
  EXPECT_TRUE(rect.size() == c.expectedSize) << rect.size().x << " x " << rect.size().y;
  // localPosition is where the pivot sits in the parent, and rectMin is the lower left corner
  // measured from the pivot, so their sum is the corner in the parent's space.
  const Vec2 lowerLeft = child.transform().localPosition().xy() + rect.rectMin();
  EXPECT_TRUE(lowerLeft == c.expectedLowerLeft) << lowerLeft.x << ", " << lowerLeft.y;
  EXPECT_TRUE(rect.anchoredPosition() == c.anchoredPosition);
}

const AnchorCase kAnchors[] = {
    {"CentredFixedSize", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {100, 50}, {-50, -25}},
    {"TopLeftCorner", {0, 1}, {0, 1}, {0, 1}, {80, 40}, {10, -10}, {80, 40}, {-190, 50}},
    {"BottomRightCorner", {1, 0}, {1, 0}, {1, 0}, {80, 40}, {-5, 5}, {80, 40}, {115, -95}},
    {"StretchedWithMargins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0}, {380, 190}, {-190, -95}},
    {"StretchedAcrossTheTop", {0, 1}, {1, 1}, {0.5f, 1}, {0, 60}, {0, 0}, {400, 60}, {-200, 40}},
};
INSTANTIATE_TEST_SUITE_P(Cases, Anchors, ::testing::ValuesIn(kAnchors),
                         [](const auto& c) { return std::string(c.param.title); });

class Layout : public uitest::UiTest {};

TEST_F(Layout, AParentResizeKeepsAnchoredPositionsAndStretches) {
  engine::GameObject& panel = engine::GameObject::Create("Panel", &canvasObject());
  auto& parent = panel.AddComponent<RectTransform>();
  parent.SetSizeDelta({400, 200});
  engine::GameObject& corner = engine::GameObject::Create("Corner", &panel);
  auto& cornerRect = corner.AddComponent<RectTransform>();
  cornerRect.SetAnchors({1, 1}, {1, 1});
  cornerRect.SetSizeDelta({20, 20});
  cornerRect.SetAnchoredPosition({-15, -15});
  engine::GameObject& fill = engine::GameObject::Create("Fill", &panel);
  auto& fillRect = fill.AddComponent<RectTransform>();
  fillRect.Stretch();

  parent.SetSizeDelta({600, 300});  // read back at once, no frame needed
  EXPECT_TRUE(cornerRect.anchoredPosition() == Vec2(-15, -15));
  // The parent's top right corner is now at (300, 150), and the offset of (-15, -15) gives (285,
  // 135). Before the resize it was (185, 85).
  EXPECT_TRUE(corner.transform().localPosition().xy() == Vec2(285, 135));
  EXPECT_TRUE(fillRect.size() == Vec2(600, 300));
}

TEST_F(Layout, TheCanvasFitsTheScreenInCanvasUnits) {
  // 1280x720 reference at match 0.5 on a 21:9 screen: scale sqrt(1.96875 * 1.5).
  Screen(2520, 1080);
  // Applies the new screen size at once, so no frame is needed before reading the scale.
  canvas().Refresh();
  // The ratios are 2520 / 1280 and 1080 / 720. The scale is about 1.718, so the canvas measures
  // about 1466 by 628 units: wider than the reference and less tall.
  const float scale = std::sqrt(1.96875f * 1.5f);
  EXPECT_NEAR(canvas().scaleFactor(), scale, 1e-4);
  EXPECT_NEAR(canvas().rectTransform().size().x, 2520 / scale, 1e-2);
  EXPECT_NEAR(canvas().rectTransform().size().y, 1080 / scale, 1e-2);
  engine::GameObject& full = engine::GameObject::Create("Full", &canvasObject());
  auto& rect = full.AddComponent<RectTransform>();
  rect.Stretch();
  EXPECT_TRUE(rect.size() == canvas().rectTransform().size());
}

TEST_F(Layout, SizeAlongOneAxisKeepsTheAnchors) {
  engine::GameObject& bar = engine::GameObject::Create("Bar", &canvasObject());
  auto& rect = bar.AddComponent<RectTransform>();
  rect.SetAnchors({0, 1}, {1, 1});
  rect.SetSizeDelta({0, 50});
  // Both vertical anchors are at 1, so the parent adds nothing to the height and the size delta
  // must become 120 itself. The horizontal delta stays 0.
  rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 120);
  EXPECT_FLOAT_EQ(rect.size().y, 120);
  EXPECT_FLOAT_EQ(rect.size().x, canvas().size().x) << "still stretched across";
  EXPECT_TRUE(rect.anchorMin() == Vec2(0, 1));
}

}  // namespace
