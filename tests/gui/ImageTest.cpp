/*
 * Compares what images and labels send to the renderer with what their settings ask for. The
 * fixtures put elements on the shared canvas, run a frame and read the quads recorded by the null
 * device: screen rectangle, source rectangle in the texture, and tint. On the default screen a
 * canvas unit is one pixel and the centre is (640, 360), so expected edges are plain pixel
 * numbers. Screen y grows upward, while texture rows run downward.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/gui/Label.h"
#include "engine/render/AtlasLibrary.h"
#include "tests/gui/UiTest.h"

namespace {

using engine::Image;

class Images : public uitest::UiTest {
 protected:
  // Builds a 400x40 bar in the middle of the screen. The meaning of the origin depends on the
  // method: 0 is left or bottom, 1 is right or top. The amount goes through the setter, which
  // clamps it to 0..1.
  Image& Bar(Image::FillMethod method, int origin, float amount) {
    auto& bar = MakeImage("Bar", {0.5f, 0.5f}, {400, 40}, {0, 0});
    bar.sprite = engine::AtlasLibrary::Current().FindSprite("ui", "bar_fill");
    bar.type = Image::Type::Filled;
    bar.fillMethod = method;
    bar.fillOrigin = origin;
    bar.SetFillAmount(amount);
    return bar;
  }
  // Runs one frame and hands back its single draw. The record belongs to that frame, so read it
  // before running another.
  const engine::NullRenderDevice::DrawRecord& OnlyDraw() {
    Frames(1);
    EXPECT_EQ(device().frame().size(), 1u);
    return device().frame().front();
  }
};

struct FillCase {
  const char* title;
  Image::FillMethod method;
  int origin;
  float amount;
  float left, right, bottom, top;  // screen edges of what is drawn
  float sourceShare;               // of the sprite's width or height
};

class Fill : public Images, public ::testing::WithParamInterface<FillCase> {};

TEST_P(Fill, CutsTheBarFromItsOrigin) {
  const FillCase& c = GetParam();
  Image& bar = Bar(c.method, c.origin, c.amount);
  const auto& record = OnlyDraw();
  // Quads are stored as centre and size, so edges are the centre plus or minus half the size. A
  // quarter from the left has centre 490 and width 100, giving 440 and 540.
  EXPECT_NEAR(record.quad.centerX - record.quad.width / 2, c.left, 0.01);
  EXPECT_NEAR(record.quad.centerX + record.quad.width / 2, c.right, 0.01);
  EXPECT_NEAR(record.quad.centerY - record.quad.height / 2, c.bottom, 0.01);
  EXPECT_NEAR(record.quad.centerY + record.quad.height / 2, c.top, 0.01);
  // A fill crops the picture instead of squeezing it: along the fill axis the source shrinks by
  // the same share as the quad. At 0.25 a 100-pixel piece of the 400-pixel bar shows a quarter of
  // the region's width.
  const bool horizontal = c.method == Image::FillMethod::Horizontal;
  const float share = horizontal ? record.source.w / bar.sprite->region.w : record.source.h / bar.sprite->region.h;
  EXPECT_NEAR(share, c.sourceShare, 1e-4);
}

// The bar spans x 440..840 and y 340..380 on the 1280x720 screen.
const FillCase kFills[] = {
    {"QuarterFromTheLeft", Image::FillMethod::Horizontal, 0, 0.25f, 440, 540, 340, 380, 0.25f},
    {"QuarterFromTheRight", Image::FillMethod::Horizontal, 1, 0.25f, 740, 840, 340, 380, 0.25f},
    {"HalfFromTheBottom", Image::FillMethod::Vertical, 0, 0.5f, 440, 840, 340, 360, 0.5f},
    {"HalfFromTheTop", Image::FillMethod::Vertical, 1, 0.5f, 440, 840, 360, 380, 0.5f},
    {"AboveOneIsFull", Image::FillMethod::Horizontal, 0, 3.0f, 440, 840, 340, 380, 1.0f},
};
INSTANTIATE_TEST_SUITE_P(Cases, Fill, ::testing::ValuesIn(kFills),
                         [](const auto& c) { return std::string(c.param.title); });

TEST_F(Images, AnEmptyBarDrawsNothingAndAmountsAreClamped) {
  Image& bar = Bar(Image::FillMethod::Horizontal, 0, -0.5f);
  // The clamp happens in the setter, before a frame runs.
  EXPECT_EQ(bar.fillAmount(), 0);
  Frames(1);
  // A fill of zero sends no quad at all, not one of zero width.
  EXPECT_TRUE(device().frame().empty());
}

TEST_F(Images, TheBottomFillKeepsTheLowerTextureRows) {
  Image& bar = Bar(Image::FillMethod::Vertical, 0, 0.25f);
  const auto& record = OnlyDraw();
  const auto& region = bar.sprite->region;
  // The bottom of the picture is at the region's largest y. A quarter fill therefore starts three
  // quarters of the way down the region and ends where the region ends.
  EXPECT_NEAR(record.source.y + record.source.h, region.y + region.h, 1e-3) << "rows run top to bottom";
}

TEST_F(Images, AHiddenImageStillTakesTouchesButDrawsNothing) {
  auto& cover = MakeCover("Invisible");
  Frames(1);
  // The clear colour alone stops the drawing. Touches depend on raycastTarget, which stays on.
  EXPECT_TRUE(device().frame().empty());
  EXPECT_TRUE(cover.raycastTarget);
}

TEST_F(Images, SlicedFramesKeepTheirCornersAtAnySize) {
  auto& frame = MakeImage("Frame", {0.5f, 0.5f}, {600, 300}, {0, 0});
  frame.sprite = engine::AtlasLibrary::Current().FindSprite("ui", "panel_frame");
  frame.type = Image::Type::Sliced;
  Frames(1);
  // Three columns by three rows: four corners, four edges and the middle. ASSERT stops the test
  // before front() is read from a wrong list.
  ASSERT_EQ(device().frame().size(), 9u);
  const auto& corner = device().frame().front();  // lower left
  // Borders are measured in texture pixels, so a 20-pixel border would give a 10-unit corner
  // whatever the size of the frame.
  EXPECT_NEAR(corner.quad.width, frame.sprite->border[0] / 2, 0.01) << "the UI atlas has 2 pixels per unit";
  EXPECT_NEAR(corner.quad.centerX - corner.quad.width / 2, 640 - 300, 0.01);
}

TEST_F(Images, AlphaAndColourWritesShowNextFrame) {
  auto& image = MakeImage("Tint", {0.5f, 0.5f}, {10, 10}, {0, 0});
  image.color = {1, 0.5f, 0, 0.25f};
  // No sprite is set, yet the image still draws one quad, tinted with its colour and alpha.
  const auto& record = OnlyDraw();
  EXPECT_EQ(record.tint, (engine::Color{1, 0.5f, 0, 0.25f}));
}

class Labels : public uitest::UiTest {
 protected:
  // The anchors keep their defaults, which centre the rectangle on the canvas: x 440..840 and y
  // 260..460.
  engine::Label& MakeLabel(engine::TextAnchor alignment) {
    engine::GameObject& object = engine::GameObject::Create("Label", &canvasObject());
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({400, 200});
    auto& label = object.AddComponent<engine::Label>();
    label.alignment = alignment;
    label.fontSize = 30;
    return label;
  }
};

TEST_F(Labels, AlignmentPlacesTheTextInItsRectangle) {
  auto& upperLeft = MakeLabel(engine::TextAnchor::UpperLeft);
  upperLeft.text = "Score\n120";
  auto& lowerRight = MakeLabel(engine::TextAnchor::LowerRight);
  lowerRight.text = "Score\n120";
  Frames(1);
  // "Score" and "120" make 8 glyphs, and the line break draws nothing. Two labels give 16 quads,
  // the first label's 8 coming first.
  ASSERT_EQ(device().frame().size(), 16u) << "one quad per glyph";
  // The ink of each label; glyph bearings and the line's space above capitals and below the
  // baseline keep it a few units inside the text box, which sits in the rectangle's corner.
  struct Ink {
    // The limits start inside out, so the first glyph replaces all four.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
  };
  auto inkOf = [&](std::size_t first) {
    Ink ink;
    for (std::size_t i = first; i < first + 8; ++i) {
      const auto& q = device().frame()[i].quad;
      ink.left = std::min(ink.left, q.centerX - q.width / 2);
      ink.right = std::max(ink.right, q.centerX + q.width / 2);
      ink.bottom = std::min(ink.bottom, q.centerY - q.height / 2);
      ink.top = std::max(ink.top, q.centerY + q.height / 2);
    }
    return ink;
  };
  const Ink a = inkOf(0);
  const Ink b = inkOf(8);
  // The tolerances let the ink lie 0 to 3 pixels in from the side edge and 0 to 10 from the top or
  // bottom edge.
  EXPECT_NEAR(a.left, 441.5, 1.5);
  EXPECT_NEAR(a.top, 455, 5);
  EXPECT_NEAR(b.right, 838.5, 1.5);
  EXPECT_NEAR(b.bottom, 265, 5);
  EXPECT_GT(upperLeft.textSize().y, 2 * 30) << "two lines";
  // Alignment moves the text box without changing its size.
  EXPECT_EQ(upperLeft.textSize(), lowerRight.textSize());
}

TEST_F(Labels, TextIsRasterisedForTheCanvasScale) {
  auto& label = MakeLabel(engine::TextAnchor::MiddleCenter);
  label.text = "Hi";
  Frames(1);
  // Copied to a plain number because the next frame brings new records.
  const float atOne = device().frame()[0].quad.height;
  Screen(2560, 1440);
  Frames(1);
  // The canvas scale is now 2. Glyphs are rasterised anew at the larger size, not stretched, so
  // their height may differ from an exact doubling by a pixel or two.
  EXPECT_NEAR(device().frame()[0].quad.height, 2 * atOne, 2.0f);
  EXPECT_NEAR(device().frame()[0].source.h, device().frame()[0].quad.height, 0.01)
      << "one texture pixel per screen pixel";
}

}  // namespace
