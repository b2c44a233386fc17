#include <gtest/gtest.h>

#include <vector>

#include "engine/log/Log.h"
#include "engine/render/TextImage.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/TextRenderer.h"
#include "tests/render/RenderTest.h"

namespace {

using rendertest::RenderTest;

class Text : public RenderTest {
 protected:
  engine::TextStyle Style(int size, engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    engine::TextStyle style;
    style.pixelSize = size;
    style.alignment = alignment;
    return style;
  }
  std::vector<std::uint8_t> pixels;
};

TEST_F(Text, LineBreaksStackLines) {
  int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
  auto& raster = engine::TextRasterizer::Current();
  ASSERT_TRUE(raster.Rasterize("Score", Style(32), pixels, w1, h1));
  ASSERT_TRUE(raster.Rasterize("Score\n120", Style(32), pixels, w2, h2));
  EXPECT_GT(h2, h1 * 18 / 10);
  EXPECT_EQ(w2, w1) << "the longer line sets the width";
  EXPECT_EQ(pixels.size(), static_cast<std::size_t>(w2 * h2 * 4));
}

TEST_F(Text, LinesAlignWithEachOther) {
  auto& raster = engine::TextRasterizer::Current();
  int w = 0, h = 0;
  // The short second line sits left, centred or right under the long first one.
  auto firstInkColumn = [&](engine::TextAnchor alignment) {
    EXPECT_TRUE(raster.Rasterize("WWWWWW\n.", Style(40, alignment), pixels, w, h));
    for (int x = 0; x < w; ++x) {
      for (int y = h / 2 + 2; y < h; ++y) {
        if (pixels[(static_cast<std::size_t>(y) * w + x) * 4 + 3] > 128) return x;
      }
    }
    return -1;
  };
  const int left = firstInkColumn(engine::TextAnchor::UpperLeft);
  const int centre = firstInkColumn(engine::TextAnchor::UpperCenter);
  const int right = firstInkColumn(engine::TextAnchor::UpperRight);
  EXPECT_LT(left, w / 4);
  EXPECT_GT(centre, w / 3);
  EXPECT_LT(centre, 2 * w / 3);
  EXPECT_GT(right, 3 * w / 4);
}

TEST_F(Text, EmptyTextOrMissingFontGivesNothing) {
  int w = 1, h = 1;
  EXPECT_FALSE(engine::TextRasterizer::Current().Rasterize("", Style(20), pixels, w, h));
  EXPECT_EQ(w, 0);
  engine::LogCapture log;
  engine::TextStyle style = Style(20);
  style.font = "NoSuchFont";
  EXPECT_FALSE(engine::TextRasterizer::Current().Rasterize("hello", style, pixels, w, h));
  EXPECT_TRUE(log.Contains("NoSuchFont", engine::LogLevel::Error));
}

TEST_F(Text, AnUnchangedTextKeepsItsTexture) {
  engine::TextImage image;
  auto& render = engine::RenderSystem::Current();
  const engine::TextureId first = image.Update("Score\n10", Style(30), render);
  ASSERT_NE(first, 0u);
  const std::size_t live = device().liveTextures();
  EXPECT_EQ(image.Update("Score\n10", Style(30), render), first);
  EXPECT_EQ(device().liveTextures(), live);
  EXPECT_NE(image.Update("Score\n11", Style(30), render), 0u);
  EXPECT_EQ(device().liveTextures(), live) << "the old texture is freed when the text changes";
}

TEST_F(Text, ANewDeviceGetsItsTextureAgain) {
  engine::TextImage image;
  auto& render = engine::RenderSystem::Current();
  image.Update("Hi", Style(30), render);
  auto fresh = std::make_unique<engine::NullRenderDevice>();
  auto* device = fresh.get();
  render.UseDevice(std::move(fresh));
  EXPECT_NE(image.Update("Hi", Style(30), render), 0u);
  EXPECT_EQ(device->liveTextures(), 1u);
}

TEST_F(Text, WorldTextIsCentredOnItsObject) {
  engine::GameObject& object = engine::GameObject::Create("Score text");
  object.transform().SetPosition({1, 1, 0});
  auto& text = object.AddComponent<engine::TextRenderer>();
  text.text = "+200";
  text.fontSize = 0.5f;
  text.SetSortingLayerName("Die");
  Frames(1);
  ASSERT_EQ(device().frame().size(), 1u);
  EXPECT_NEAR(device().frame()[0].quad.centerX, 640 + 72, 0.6);
  EXPECT_NEAR(device().frame()[0].quad.centerY, 360 + 72, 0.6);
}

}  // namespace
