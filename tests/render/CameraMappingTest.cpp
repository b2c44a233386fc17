#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Quat.h"
#include "engine/render/CameraView.h"
#include "engine/render/RenderContext.h"
#include "tests/render/RenderTest.h"

namespace {

using engine::CameraView;
using engine::Vec3;

struct ScreenCase {
  const char* title;
  int width;
  int height;
};

class CameraMapping : public ::testing::TestWithParam<ScreenCase> {};

// The gameplay camera and the user-interface camera see different worlds; a world point must land
// on the same pixel once carried through screen space into the other camera's world.
TEST_P(CameraMapping, WorldToScreenToOtherWorldKeepsThePixel) {
  const auto [title, w, h] = GetParam();
  const CameraView gameplay = CameraView::Make({12.5f, -3, -10}, 5, w, h);
  const CameraView ui = CameraView::Make({0, 0, -100}, static_cast<float>(h) * 0.5f, w, h);
  const Vec3 world{14.0f, -1.0f, 0};
  const Vec3 screen = gameplay.WorldToScreen(world);
  EXPECT_NEAR(screen.x, w * 0.5f + 1.5f * h / 10.0f, 1e-3);
  EXPECT_NEAR(screen.y, h * 0.5f + 2.0f * h / 10.0f, 1e-3);
  EXPECT_NEAR(screen.z, 10, 1e-5) << "z is the distance in front of the camera";

  const Vec3 inUi = ui.ScreenToWorld(screen);
  EXPECT_NEAR(inUi.z, -90, 1e-4);
  const Vec3 back = ui.WorldToScreen(inUi);
  EXPECT_NEAR(back.x, screen.x, 1e-3);
  EXPECT_NEAR(back.y, screen.y, 1e-3);
  const Vec3 again = gameplay.ScreenToWorld(back);
  EXPECT_NEAR(again.x, world.x, 1e-4);
  EXPECT_NEAR(again.y, world.y, 1e-4);
}

TEST_P(CameraMapping, VisibleRectangleFollowsTheScreenShape) {
  const auto [title, w, h] = GetParam();
  const CameraView view = CameraView::Make({2, 1, -10}, 5, w, h);
  const auto rect = view.WorldRect();
  EXPECT_NEAR(rect.size().y, 10, 1e-4);
  EXPECT_NEAR(rect.size().x, 10.0f * w / h, 1e-3);
  EXPECT_NEAR(rect.center().x, 2, 1e-5);
  EXPECT_NEAR(view.ScreenToWorld({0, 0, 0}).x, rect.min.x, 1e-4);
  EXPECT_NEAR(view.ScreenToWorld({static_cast<float>(w), static_cast<float>(h), 0}).y, rect.max.y, 1e-4);
}

const ScreenCase kScreens[] = {{"FourThree", 1024, 768}, {"SixteenNine", 1280, 720}, {"TwentyOneNine", 2520, 1080}};
INSTANTIATE_TEST_SUITE_P(Screens, CameraMapping, ::testing::ValuesIn(kScreens),
                         [](const auto& c) { return std::string(c.param.title); });

struct PoseCase {
  const char* title;
  float angleZ;
  float angleY;  // a half turn about y faces left
  Vec3 scale;
  float expectAngle;
  bool expectFlipY;
  float expectWidth;
  float expectHeight;
};

class Projection : public ::testing::TestWithParam<PoseCase> {};

// A 2 x 1 rectangle through a 100-pixels-per-unit view: turned, mirrored and scaled poses come
// back as one quad with an angle and flips the devices can draw.
TEST_P(Projection, PosesBecomeAngleAndFlips) {
  const PoseCase& c = GetParam();
  const CameraView view = CameraView::Make({0, 0, -10}, 5, 1000, 1000);
  const auto world = engine::Affine::TRS({1, 2, 0}, engine::Quat::Euler(0, c.angleY, c.angleZ), c.scale);
  const engine::ScreenQuad quad = engine::ProjectRect(world, {0, 0}, {2, 1}, view);
  EXPECT_NEAR(quad.centerX, 600, 1e-2);
  EXPECT_NEAR(quad.centerY, 700, 1e-2);
  const float angle = std::fmod(quad.angle + 360.0f, 360.0f);
  EXPECT_NEAR(angle, c.expectAngle, 1e-2);
  EXPECT_EQ(quad.flipY, c.expectFlipY);
  EXPECT_NEAR(quad.width, c.expectWidth, 1e-2);
  EXPECT_NEAR(quad.height, c.expectHeight, 1e-2);
}

const PoseCase kPoses[] = {
    {"Plain", 0, 0, {1, 1, 1}, 0, false, 200, 100},
    {"TurnedQuarter", 90, 0, {1, 1, 1}, 90, false, 200, 100},
    {"Scaled", 0, 0, {1.5f, 2, 1}, 0, false, 300, 200},
    // Mirrored: drawn turned half way and flipped upside down, which is a left-right mirror.
    {"FacingLeft", 0, 180, {1, 1, 1}, 180, true, 200, 100},
    {"NegativeScaleX", 0, 0, {-1, 1, 1}, 180, true, 200, 100},
    {"NegativeScaleY", 0, 0, {1, -1, 1}, 0, true, 200, 100},
};
INSTANTIATE_TEST_SUITE_P(Poses, Projection, ::testing::ValuesIn(kPoses),
                         [](const auto& c) { return std::string(c.param.title); });

TEST(ProjectionEdge, ASquashedRectangleHasNoWidth) {
  const CameraView view = CameraView::Make({0, 0, -10}, 5, 1000, 1000);
  const auto world = engine::Affine::TRS({0, 0, 0}, engine::Quat::Identity(), {0, 1, 1});
  EXPECT_EQ(engine::ProjectRect(world, {0, 0}, {2, 1}, view).width, 0);
}

}  // namespace
