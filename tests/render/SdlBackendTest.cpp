#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Image.h"
#include "engine/gui/Label.h"
#include "engine/gui/RectTransform.h"
#include "engine/input/InputSystem.h"
#include "tests/render/RenderTest.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;  // the camera sees 10 units: 18 pixels per unit

struct Rgb {
  int r, g, b;
};

// Three solid squares side by side (red, green, blue), written as a PNG for the texture cache.
std::filesystem::path WriteSwatches() {
  const auto path = std::filesystem::path(::testing::TempDir()) / "render-swatches.png";
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 24, 8, 32, SDL_PIXELFORMAT_RGBA32);
  const Uint32 colors[3] = {SDL_MapRGBA(surface->format, 255, 0, 0, 255), SDL_MapRGBA(surface->format, 0, 255, 0, 255),
                            SDL_MapRGBA(surface->format, 0, 0, 255, 255)};
  for (int i = 0; i < 3; ++i) {
    SDL_Rect square{i * 8, 0, 8, 8};
    SDL_FillRect(surface, &square, colors[i]);
  }
  IMG_SavePNG(surface, path.string().c_str());
  SDL_FreeSurface(surface);
  return path;
}

/// Sprites on three sorting layers whose orders alone would draw them the other way round, a label
/// and a button on a canvas: drawn by whichever backend the world picked.
class TestScene {
 public:
  explicit TestScene(const std::filesystem::path& swatches) {
    const auto texture = engine::RenderSystem::Current().textures().Acquire(swatches.string());
    for (int i = 0; i < 3; ++i) {
      swatch_[i].texture = texture;
      swatch_[i].region = {static_cast<float>(i * 8) + 1, 1, 6, 6};  // inset: no filtering across squares
      swatch_[i].pixelsPerUnit = 6;  // one unit per square
    }
    engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.backgroundColor = engine::Color::Black();
    // Map red under the hero's green under the dying blue, whatever their orders say.
    Square("map", 0, "Default", 100, 4.0f);
    Square("hero", 1, "Player", 0, 2.5f);
    Square("die", 2, "Die", -100, 1.0f);

    engine::GameObject& canvasObject = engine::GameObject::Create("Canvas");
    canvasObject.AddComponent<engine::Canvas>().worldCamera = &camera;
    engine::GameObject& label = engine::GameObject::Create("Label", &canvasObject);
    auto& rect = label.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0, 1});
    rect.SetSizeDelta({140, 40});
    rect.SetAnchoredPosition({4, -4});
    auto& text = label.AddComponent<engine::Label>();
    text.text = "Score\n120";
    text.fontSize = 16;
    text.alignment = engine::TextAnchor::UpperLeft;

    engine::GameObject& buttonObject = engine::GameObject::Create("Button", &canvasObject);
    auto& buttonRect = buttonObject.AddComponent<engine::RectTransform>();
    buttonRect.SetAnchors({1, 0}, {1, 0});
    buttonRect.SetSizeDelta({60, 40});
    buttonRect.SetAnchoredPosition({-40, 30});
    auto& image = buttonObject.AddComponent<engine::Image>();
    image.color = {0, 0.8f, 0, 1};
    button = &buttonObject.AddComponent<engine::Button>();
  }

  engine::Button* button = nullptr;

 private:
  void Square(const char* name, int swatch, const char* layer, int order, float size) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.transform().SetLocalScale({size, size, 1});
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = &swatch_[swatch];
    renderer.SetSortingLayerName(layer);
    renderer.SetSortingOrder(order);
  }
  engine::Sprite swatch_[3];
};

class SdlBackend : public testsupport::WorldTest {
 protected:
  void SetUp() override {
    // A window needs a video driver; without a display, SDL's dummy one draws in memory.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    WorldTest::SetUp();
    window_ = SDL_CreateWindow("test", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    engine::Display::Current().SetSize(kWidth, kHeight);
    engine::Display::Current().AttachWindow(window_);
  }
  void TearDown() override {
    engine::Display::Current().AttachWindow(nullptr);
    WorldTest::TearDown();
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // Draws one frame and keeps its pixels (read before presenting, through a screenshot).
  void DrawFrame() {
    const auto path = std::filesystem::path(::testing::TempDir()) / "render-frame.png";
    engine::RenderSystem::Current().RequestScreenshot(path);
    Frames(1);
    ASSERT_TRUE(engine::RenderSystem::Current().screenshotSaved());
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    ASSERT_NE(loaded, nullptr);
    frame_.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
    SDL_FreeSurface(loaded);
  }
  // Screen pixel (origin bottom-left, y up) of the last frame.
  Rgb At(int x, int y) const {
    const auto* p = static_cast<const Uint8*>(frame_->pixels) + (kHeight - 1 - y) * frame_->pitch + x * 4;
    return {p[0], p[1], p[2]};
  }
  int BrightPixels(int x0, int y0, int x1, int y1) const {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const Rgb c = At(x, y);
        count += c.r > 200 && c.g > 200 && c.b > 200 ? 1 : 0;
      }
    }
    return count;
  }

  SDL_Window* window_ = nullptr;
  struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  };
  std::unique_ptr<SDL_Surface, SurfaceFree> frame_;
};

TEST_F(SdlBackend, TheWindowShowsWhatWasDrawn) {
  TestScene scene(WriteSwatches());
  DrawFrame();
  ASSERT_STRNE(engine::RenderSystem::Current().device().name(), "null");
  const int cx = kWidth / 2;
  const int cy = kHeight / 2;
  // Centre: the Die layer on top; 16 pixels out: the Player layer; 29 pixels out: the map.
  const Rgb centre = At(cx, cy);
  EXPECT_GT(centre.b, 200);
  EXPECT_LT(centre.r, 60);
  const Rgb ring = At(cx + 16, cy);
  EXPECT_GT(ring.g, 200);
  EXPECT_LT(ring.r, 60);
  const Rgb outer = At(cx + 29, cy);
  EXPECT_GT(outer.r, 200);
  EXPECT_LT(outer.g, 60);
  const Rgb clear = At(10, 10);
  EXPECT_LT(clear.r + clear.g + clear.b, 30) << "the camera's background colour";
  // The label's white glyphs in the upper-left corner; the green button in the lower right.
  EXPECT_GT(BrightPixels(4, kHeight - 44, 110, kHeight - 4), 60);
  EXPECT_EQ(BrightPixels(4, 4, 110, 40), 0);
  const Rgb button = At(kWidth - 40, 30);
  EXPECT_GT(button.g, 180);
  EXPECT_LT(button.r, 40);
}

TEST_F(SdlBackend, APressedButtonLooksPressed) {
  TestScene scene(WriteSwatches());
  engine::InputSystem::Current().QueuePointer({1, engine::PointerPhase::Down, {kWidth - 40.0f, 30.0f}});
  DrawFrame();
  EXPECT_TRUE(scene.button->isPressed());
  EXPECT_LT(At(kWidth - 40, 30).g, 170) << "tinted darker while held";
  engine::InputSystem::Current().QueuePointer({1, engine::PointerPhase::Up, {kWidth - 40.0f, 30.0f}});
  DrawFrame();
  EXPECT_GT(At(kWidth - 40, 30).g, 180);
}

class HeadlessScene : public rendertest::RenderTest {};

TEST_F(HeadlessScene, TheSameSceneRunsOnTheNullBackend) {
  engine::Display::Current().SetSize(kWidth, kHeight);
  camera().gameObject().SetActive(false);  // the scene brings its own
  TestScene scene(WriteSwatches());
  Frames(2);
  const auto& frame = device().frame();
  ASSERT_EQ(frame.size(), 12u) << "three squares, the label's eight glyphs, the button";
  EXPECT_FLOAT_EQ(frame[2].quad.width, 18) << "the Die square, drawn third, one unit wide";
  EXPECT_FLOAT_EQ(frame[0].quad.width, 72);
}

}  // namespace
