/*
 * Compares text drawn glyph by glyph with SDL_ttf drawing the same string in one call, and checks
 * how the cache packs glyphs and drops faces. The comparison brings both images to RGBA bytes and
 * counts the pixels whose alpha differs. The other tests ask for faces directly or through text
 * objects and run frames in between, because faces used in the current frame are kept even over
 * the limit. The exact face counts rely on a cache that starts empty.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/render/AssetRoots.h"
#include "engine/render/GlyphCache.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/TextRenderer.h"
#include "tests/render/RenderTest.h"

namespace {

using rendertest::RenderTest;

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  // Alpha is the last of a pixel's four bytes: in an image 10 wide, pixel (2, 1) is number 12, so
  // its alpha is byte 51.
  int Alpha(int x, int y) const { return rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3]; }
};

int WrappedAlign(engine::TextAnchor a) {
  const int part = engine::HorizontalPart(a);
  return part == 0 ? TTF_WRAPPED_ALIGN_LEFT : part == 2 ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_CENTER;
}

// Takes over the surface and frees it, so the caller must not touch it afterwards.
Image FromSurface(SDL_Surface* surface) {
  Image image;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  image.width = rgba->w;
  image.height = rgba->h;
  image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
  for (int y = 0; y < image.height; ++y) {
    // Rows are copied one at a time because SDL may pad them: pitch is the real distance between
    // rows, while the image keeps them tight at width * 4 bytes.
    std::memcpy(image.rgba.data() + static_cast<std::size_t>(y) * image.width * 4,
                static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch, static_cast<std::size_t>(image.width) * 4);
  }
  SDL_FreeSurface(rgba);
  return image;
}

// The whole text rendered by SDL_ttf in one go, its outline drawn fatter underneath: how texts
// looked before they were drawn glyph by glyph.
Image WholeText(const std::string& text, const engine::TextStyle& style) {
  const std::string path = (engine::AssetRoots::Source() / "fonts" / (style.font + ".ttf")).string();
  TTF_Font* font = TTF_OpenFont(path.c_str(), style.pixelSize);
  TTF_SetFontWrappedAlign(font, WrappedAlign(style.alignment));
  SDL_Surface* fill = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), {255, 255, 255, 255}, 0);
  if (style.outline > 0) {
    // The outline setting stays with the font, so it is set only after the plain fill has been
    // drawn.
    TTF_SetFontOutline(font, style.outline);
    SDL_Surface* outline = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), {0, 0, 0, 255}, 0);
    SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
    // The outlined surface has a border around the text, so the fill moves in by its thickness:
    // with an outline of 3 it lands at (3, 3).
    SDL_Rect at{style.outline, style.outline, fill->w, fill->h};
    SDL_BlitSurface(fill, nullptr, outline, &at);
    SDL_FreeSurface(fill);
    fill = outline;
  }
  TTF_CloseFont(font);
  return FromSurface(fill);
}

class GlyphCache : public RenderTest {
 protected:
  engine::GlyphCache& cache() { return engine::GlyphCache::Current(); }
};

TEST_F(GlyphCache, GlyphsDrawnOneByOneLookLikeTheWholeText) {
  struct Case {
    const char* text;
    int size;
    engine::TextAnchor alignment;
    int outline;
    const char* font;
  };
  using A = engine::TextAnchor;
  // Texts without kerning pairs: SDL_ttf's whole-text path does not kern.
  const Case cases[] = {
      {"Score\n120", 32, A::MiddleCenter, 0, "DejaVuSans-Bold"},
      {"SCORE\n012300", 28, A::UpperLeft, 0, "DejaVuSans-Bold"},
      {"TIME\n438", 28, A::UpperRight, 3, "DejaVuSans-Bold"},
      {"gjpqy\nx 27", 17, A::LowerLeft, 0, "DejaVuSans"},
      {"WWWWWW\n.", 40, A::UpperRight, 2, "DejaVuSans"},
      {"\xc3\xa9t\xc3\xa9 \xe2\x82\xac", 24, A::MiddleLeft, 0, "DejaVuSans-Bold"},
      {"bad \xff byte", 24, A::MiddleLeft, 0, "DejaVuSans-Bold"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    engine::TextStyle style;
    style.font = c.font;
    style.pixelSize = c.size;
    style.alignment = c.alignment;
    style.outline = c.outline;
    Image ours;
    ASSERT_TRUE(engine::TextRasterizer::Current().Rasterize(c.text, style, ours.rgba, ours.width, ours.height));
    const Image whole = WholeText(c.text, style);
    // Sizes must match first, since the loop below indexes both images with one width and height.
    ASSERT_EQ(ours.width, whole.width);
    ASSERT_EQ(ours.height, whole.height);
    // Where neighbouring glyphs overlap (outlines), the two ways of blending may differ a little.
    int differing = 0;
    for (int y = 0; y < ours.height; ++y) {
      for (int x = 0; x < ours.width; ++x) differing += std::abs(ours.Alpha(x, y) - whole.Alpha(x, y)) > 24 ? 1 : 0;
    }
    // Half a percent of the pixels may be off: a 200 x 60 image allows 60.
    EXPECT_LE(differing, ours.width * ours.height / 200);
  }
}

TEST_F(GlyphCache, PagesPackGlyphsApart) {
  engine::GlyphAtlas& face = *cache().Face("DejaVuSans-Bold", 150, 0);
  std::vector<engine::GlyphAtlas::Glyph> glyphs;
  for (char32_t c = 33; c < 127; ++c) glyphs.push_back(face.Find(c));
  EXPECT_GT(face.pageCount(), 1) << "a big face fills more than one page";
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const auto& a = glyphs[i];
    ASSERT_GE(a.page, 0);
    const auto side = static_cast<float>(face.pageSide(a.page));
    EXPECT_TRUE(a.source.x >= 1 && a.source.y >= 1 && a.source.x + a.source.w <= side && a.source.y + a.source.h <= side);
    for (std::size_t j = i + 1; j < glyphs.size(); ++j) {
      const auto& b = glyphs[j];
      // Glyphs on different pages may share coordinates. On one page the strict comparison demands
      // the gap: a glyph at x 1 that is 10 wide ends at 11, so its right neighbour must start
      // beyond 11.
      if (a.page != b.page) continue;
      // A free pixel between any two, so filtering never bleeds one into the other.
      const bool apart = a.source.x + a.source.w < b.source.x || b.source.x + b.source.w < a.source.x ||
                         a.source.y + a.source.h < b.source.y || b.source.y + b.source.h < a.source.y;
      EXPECT_TRUE(apart) << static_cast<char>(33 + i) << " and " << static_cast<char>(33 + j);
    }
  }
  EXPECT_EQ(face.Find(' ').page, -1) << "a space has no ink to pack";
}

TEST_F(GlyphCache, FacesUsedThisFrameAreNeverDropped) {
  std::vector<engine::GlyphAtlas*> faces;
  // Each size makes a separate face, all within one frame, so the cache has to exceed its limit
  // rather than drop a face whose pointer is still held.
  for (std::size_t i = 0; i < engine::GlyphCache::kMaxFaces + 3; ++i) {
    faces.push_back(cache().Face("DejaVuSans", 10 + static_cast<int>(i), 0));
  }
  EXPECT_EQ(cache().faceCount(), engine::GlyphCache::kMaxFaces + 3);
  for (engine::GlyphAtlas* face : faces) EXPECT_GT(face->Find('x').advance, 0);
  Frames(1);
  // Once a frame has passed, the old faces may go. One leaves as the new one comes in, so the
  // count stays the same.
  cache().Face("DejaVuSans", 100, 0);
  EXPECT_EQ(cache().faceCount(), engine::GlyphCache::kMaxFaces + 3) << "one stale face made room";
}

TEST_F(GlyphCache, AWindowResizedThroughManyScalesKeepsFewFaces) {
  engine::GameObject& shown = engine::GameObject::Create("Shown");
  auto& steady = shown.AddComponent<engine::TextRenderer>();
  steady.text = "steady";
  engine::GameObject& resized = engine::GameObject::Create("Resized");
  auto& growing = resized.AddComponent<engine::TextRenderer>();
  growing.text = "grows";
  engine::TextMesh hidden;  // laid out once, then not drawn for a long time
  ASSERT_TRUE(hidden.Update("hidden", engine::TextStyle{}, cache()));
  Frames(1);
  for (int i = 0; i < 40; ++i) {
    // The size climbs from 0.1 to 0.49, one step a frame, so new pixel sizes keep coming while the
    // steady text goes on using its own face.
    growing.fontSize = 0.1f + 0.01f * static_cast<float>(i);
    Frames(1);
  }
  EXPECT_LE(cache().faceCount(), engine::GlyphCache::kMaxFaces);
  const std::size_t steadyQuads = 6;
  EXPECT_EQ(device().frame().size(), steadyQuads + 5) << "both texts still draw";
  // Text and style are unchanged, so the mesh must notice by itself that its face is gone instead
  // of keeping the old layout.
  ASSERT_TRUE(hidden.Update("hidden", engine::TextStyle{}, cache())) << "its face was dropped and is made again";
  EXPECT_EQ(hidden.layout().fill().size(), 6u);
  EXPECT_GT(hidden.layout().fillFace()->Find('h').advance, 0);
}

}  // namespace
