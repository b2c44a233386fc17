/*
 * Follows text through its stages: the rasterizer turns a string into one RGBA image, the layout
 * and mesh place glyphs from the cache, and a text renderer turns them into quads and page
 * textures on the null device. Each stage is checked at its own output, be it pixels, glyph
 * positions or draw records. Draw records change only when a frame runs, so a test runs one after
 * altering a text and before reading them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/GlyphCache.h"
#include "engine/render/TextMesh.h"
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
  engine::GlyphCache& cache() { return engine::GlyphCache::Current(); }
  // Output buffer for Rasterize, four bytes a pixel, reused from call to call.
  std::vector<std::uint8_t> pixels;
};

TEST_F(Text, LineBreaksStackLines) {
  int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
  auto& raster = engine::TextRasterizer::Current();
  ASSERT_TRUE(raster.Rasterize("Score", Style(32), pixels, w1, h1));
  ASSERT_TRUE(raster.Rasterize("Score\n120", Style(32), pixels, w2, h2));
  // Two lines must be more than 1.8 times as tall as one: a height of 38 gives 684 / 10 = 68 in
  // whole numbers.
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
      // Starts two rows below the middle to keep the first line's Ws out of the search; the first
      // column with solid ink down there is where the dot begins.
      for (int y = h / 2 + 2; y < h; ++y) {
        if (pixels[(static_cast<std::size_t>(y) * w + x) * 4 + 3] > 128) return x;
      }
    }
    return -1;
  };
  const int left = firstInkColumn(engine::TextAnchor::UpperLeft);
  const int centre = firstInkColumn(engine::TextAnchor::UpperCenter);
  const int right = firstInkColumn(engine::TextAnchor::UpperRight);
  // Text and size are the same in all three runs, so w is too. For a width of 240 the dot must
  // begin before 60, between 80 and 160, or after 180.
  EXPECT_LT(left, w / 4);
  EXPECT_GT(centre, w / 3);
  EXPECT_LT(centre, 2 * w / 3);
  EXPECT_GT(right, 3 * w / 4);
}

TEST_F(Text, EmptyTextOrMissingFontGivesNothing) {
  // Starting at 1 lets the zero below show that the failed call wrote the width.
  int w = 1, h = 1;
  EXPECT_FALSE(engine::TextRasterizer::Current().Rasterize("", Style(20), pixels, w, h));
  EXPECT_EQ(w, 0);
  engine::LogCapture log;
  engine::TextStyle style = Style(20);
  style.font = "NoSuchFont";
  EXPECT_FALSE(engine::TextRasterizer::Current().Rasterize("hello", style, pixels, w, h));
  EXPECT_TRUE(log.Contains("NoSuchFont", engine::LogLevel::Error));
}

TEST_F(Text, EveryLineBreakStartsALine) {
  struct Case {
    const char* text;
    int lines;
  };
  const Case cases[] = {{"a", 1}, {"a\n", 2}, {"\na", 2}, {"x\n\nx", 3}, {" ", 1}};
  engine::TextLayout layout;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(layout.Build(c.text, Style(30), cache()));
    EXPECT_EQ(layout.lineCount(), c.lines);
    // The last line counts its full height, the others the distance to the next: with a skip of 35
    // and a height of 36, three lines take 2 * 35 + 36 = 106.
    EXPECT_EQ(layout.height(), (c.lines - 1) * layout.fillFace()->lineSkip() + layout.fillFace()->lineHeight());
  }
  EXPECT_FALSE(layout.Build("\n\n", Style(30), cache())) << "nothing but line breaks takes no room";
  EXPECT_EQ(layout.width(), 0);
}

TEST_F(Text, KerningPullsPairsTogether) {
  engine::TextLayout layout;
  ASSERT_TRUE(layout.Build("A", Style(64), cache()));
  const int a = layout.width();
  ASSERT_TRUE(layout.Build("V", Style(64), cache()));
  const int v = layout.width();
  ASSERT_TRUE(layout.Build("AV", Style(64), cache()));
  EXPECT_LT(layout.width(), a + v);
  ASSERT_EQ(layout.fill().size(), 2u);
  // V has to start left of the point that A's advance alone would reach.
  EXPECT_LT(layout.fill()[1].x, static_cast<float>(layout.fillFace()->Find('A').advance));
}

TEST_F(Text, AChangedTextIsLaidOutAgainFromTheSameGlyphs) {
  engine::TextMesh mesh;
  const engine::TextStyle style = Style(30, engine::TextAnchor::UpperLeft);
  ASSERT_TRUE(mesh.Update("Score\n10", style, cache()));
  // The line break makes no quad, so index 5 is the first digit, the 1; in "01" the 1 moves to
  // index 6. Its position and source are copied out because the next Update lays the mesh out
  // again.
  const float oneX = mesh.layout().fill()[5].x;
  const engine::PixelRect oneSource = mesh.layout().fill()[5].source;
  ASSERT_TRUE(mesh.Update("Score\n01", style, cache()));
  const auto& moved = mesh.layout().fill()[6];
  const int zeroAdvance = mesh.layout().fillFace()->Find('0').advance;
  EXPECT_EQ(moved.x, oneX + static_cast<float>(zeroAdvance)) << "the digits traded places";
  EXPECT_EQ(moved.source.x, oneSource.x) << "the same packed glyph";
  EXPECT_EQ(moved.source.y, oneSource.y);
}

TEST_F(Text, OnlyNewGlyphsUploadTheirPageAgain) {
  engine::GameObject& object = engine::GameObject::Create("Timer");
  auto& text = object.AddComponent<engine::TextRenderer>();
  text.text = "10";
  Frames(1);
  ASSERT_EQ(device().frame().size(), 2u);
  const engine::TextureId page = device().frame()[0].texture;
  const std::size_t live = device().liveTextures();
  // Both glyphs are already on the page, so the texture can stay; the 2 added further down forces
  // a new one.
  text.text = "01";
  Frames(1);
  for (const auto& record : device().frame()) EXPECT_EQ(record.texture, page);
  EXPECT_EQ(device().liveTextures(), live);
  text.text = "012";
  Frames(1);
  EXPECT_NE(device().frame()[0].texture, page) << "the page gained a glyph";
  EXPECT_EQ(device().liveTextures(), live) << "and its old texture was freed";
}

TEST_F(Text, ANewDeviceGetsTheGlyphPagesAgain) {
  engine::GameObject& object = engine::GameObject::Create("Score text");
  object.AddComponent<engine::TextRenderer>().text = "Hi";
  Frames(1);
  ASSERT_FALSE(device().frame().empty());
  auto fresh = std::make_unique<engine::NullRenderDevice>();
  // The fixture's device() keeps returning the first device, so the new one is read through its
  // own pointer.
  auto* next = fresh.get();
  engine::RenderSystem::Current().UseDevice(std::move(fresh));
  Frames(1);
  ASSERT_EQ(next->frame().size(), 2u);
  EXPECT_NE(next->frame()[0].texture, 0u);
  EXPECT_EQ(next->liveTextures(), 2u) << "the white texture and one glyph page";
}

TEST_F(Text, WorldTextIsCentredOnItsObject) {
  engine::GameObject& object = engine::GameObject::Create("Score text");
  object.transform().SetPosition({1, 1, 0});
  auto& text = object.AddComponent<engine::TextRenderer>();
  text.text = "+200";
  text.fontSize = 0.5f;
  text.SetSortingLayerName("Die");
  Frames(1);
  ASSERT_EQ(device().frame().size(), 4u) << "one quad per glyph";
  // The bounds start inside out, so the first record replaces all four; later quads can only widen
  // them.
  float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
  for (const auto& record : device().frame()) {
    left = std::min(left, record.quad.centerX - record.quad.width / 2);
    right = std::max(right, record.quad.centerX + record.quad.width / 2);
    bottom = std::min(bottom, record.quad.centerY - record.quad.height / 2);
    top = std::max(top, record.quad.centerY + record.quad.height / 2);
  }
  // The ink, not the line box, so allow for the glyphs' side and top bearings.
  EXPECT_NEAR((left + right) / 2, 640 + 72, 2.0);
  EXPECT_NEAR((bottom + top) / 2, 360 + 72, 3.0);
}

}  // namespace
