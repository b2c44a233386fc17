// The render demo: a small level with the first art (parallax sky, tiled ground, blocks, coins, a
// star, the hero), a HUD with text, on-screen controls and a panel, drawn in a window when there is
// a display and headless otherwise. It can save a screenshot and check it with pixel probes, so
// the art and the whole drawing path can be looked at and tested under Xvfb:
//
//   xvfb-run -a -s "-screen 0 1280x720x24" render_demo --screenshot docs/screens/render_demo.png --check
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/app/Display.h"
#include "engine/app/WindowedRunner.h"
#include "engine/app/World.h"
#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/CanvasScaler.h"
#include "engine/gui/Image.h"
#include "engine/gui/Label.h"
#include "engine/gui/RectTransform.h"
#include "engine/log/Log.h"
#include "engine/render/AtlasLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TilemapRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Clock.h"
#include "tools/render_demo/ScreenshotCheck.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Used as a bit number in the culling masks: 1u << 8 is 256. BuildWorld gives that bit to the
// background camera and takes it from the gameplay camera, so the backdrop is drawn by the first
// and not by the second.
constexpr int kBackgroundLayer = 8;
// World height of the ground's upper edge: the tilemap starts at y -5 and has three rows, which
// reach -2 when a cell is one unit high. The hero is put at this height when built and again on
// each update.
constexpr float kGroundTop = -2.0f;

const engine::Sprite* Art(const char* atlas, const char* name) {
  return engine::AtlasLibrary::Current().FindSprite(atlas, name);
}

// Makes an object with one sprite. `at` is local to `parent`, and so a world position when there
// is no parent. The returned renderer also leads back to the new object, which BuildWorld uses to
// set the layer of the backdrop tiles and to hand the hero's transform to the motion.
engine::SpriteRenderer& Place(const char* name, const char* atlas, const char* sprite, Vec3 at,
                              const char* layer = "Default", GameObject* parent = nullptr) {
  GameObject& object = GameObject::Create(name, parent);
  object.transform().SetLocalPosition(at);
  auto& renderer = object.AddComponent<engine::SpriteRenderer>();
  renderer.sprite = Art(atlas, sprite);
  renderer.SetSortingLayerName(layer);
  return renderer;
}

/// Bobs coins and the star, walks the hero and pans the camera, so a run shows parallax and motion.
class DemoMotion : public engine::Component {
 public:
  // These pointers are not owned. BuildWorld fills all four before main steps the first frame,
  // which Update depends on because it dereferences them directly.
  engine::Transform* camera = nullptr;
  engine::Transform* hero = nullptr;
  engine::Transform* farHills = nullptr;
  engine::Transform* nearHills = nullptr;

  void Update() override {
    // By frame, not by clock: a screenshot after N frames shows the same scene on every machine.
    const float time = static_cast<float>(engine::Time::frameCount()) / 60.0f;
    // x swings between -1.2 and 1.2 units. A full swing takes 2 pi / 0.6, about 10.5 seconds, or
    // some 628 frames.
    const float x = 1.2f * std::sin(time * 0.6f);
    camera->SetPosition({x, 0, -10});
    // Camera and hero get the same offset, so the hero stays 3.2 units left of the view's centre
    // while the level slides past: at x = 1.2 the camera is at 1.2 and the hero at -2.0.
    hero->SetPosition({-3.2f + x, kGroundTop, 0});
    // Far layers drift with the camera, so they seem further away.
    farHills->SetLocalPosition({-x * 0.8f, -2.1f, 5});
    // The whole local position is replaced, so the heights and depths of both hill strips repeat
    // the ones BuildWorld passes to backdrop. Change them in both places.
    nearHills->SetLocalPosition({-x * 0.55f, -2.5f, 4});
  }
};

void BuildWorld(engine::Camera& gameplay) {
  // The background camera draws only the background layer, under the gameplay camera.
  GameObject& backgroundCamera = GameObject::Create("Background Camera");
  backgroundCamera.transform().SetPosition({0, 0, -20});
  auto& background = backgroundCamera.AddComponent<engine::Camera>();
  background.depth = -1;
  background.cullingMask = 1u << kBackgroundLayer;
  background.backgroundColor = {0.45f, 0.76f, 0.98f, 1};
  // The complement of the background mask keeps every other layer, so the strips are not drawn a
  // second time by the moving camera.
  gameplay.cullingMask = ~(1u << kBackgroundLayer);

  // Builds one strip as a child of the background camera and returns its transform, so DemoMotion
  // can shift its three tiles by moving one object. The clouds' transform is not kept, and they
  // stay where they are placed.
  auto backdrop = [&](const char* name, const char* sprite, Vec3 at) {
    GameObject& strip = GameObject::Create(name, &backgroundCamera);
    strip.SetLayer(kBackgroundLayer);
    strip.transform().SetLocalPosition(at);
    // Copies at x -10, 0 and 10 put art on both sides of the middle tile, so there is something to
    // show when the strip moves sideways.
    for (int i = -1; i <= 1; ++i) {
      auto& tile = Place(name, "background", sprite, {10.0f * static_cast<float>(i), 0, 0}, "Default", &strip);
      // Place sets the sorting layer, which is separate from the object layer that the culling
      // masks select by, so each tile gets the latter here.
      tile.gameObject().SetLayer(kBackgroundLayer);
    }
    return &strip.transform();
  };
  backdrop("Clouds", "clouds", {0, 2.8f, 6});
  auto* farHills = backdrop("Far hills", "hills_far", {0, -2.1f, 5});
  auto* nearHills = backdrop("Near hills", "hills_near", {0, -2.5f, 4});

  GameObject& groundObject = GameObject::Create("Ground");
  // Starting at -30 with 60 columns centres the ground on the origin when a cell is one unit wide.
  groundObject.transform().SetPosition({-30, -5, 0});
  auto& ground = groundObject.AddComponent<engine::TilemapRenderer>();
  ground.tileset = {Art("world", "ground_top"), Art("world", "ground")};
  ground.SetSize(60, 3);
  for (int c = 0; c < 60; ++c) {
    // The tile numbers are indices into the tileset above, so its order matters: row 2, the upper
    // edge, takes 0 (ground_top), and rows 0 and 1 take 1 (ground).
    for (int r = 0; r < 3; ++r) ground.SetTile(c, r, r == 2 ? 0 : 1);
  }

  Place("Brick", "world", "brick", {0.5f, 1.5f, 0});
  // The screenshot probe in main is aimed at this block's position, so moving the block means
  // changing the probe point too.
  Place("Question", "world", "block_question", {1.5f, 1.5f, 0});
  Place("Brick", "world", "brick", {2.5f, 1.5f, 0});
  Place("Used", "world", "block_used", {3.5f, 1.5f, 0});
  Place("Question", "world", "block_question", {-5.0f, 2.2f, 0});
  // The five coins stand 1.1 units apart, at x -1.0, 0.1, 1.2, 2.3 and 3.4.
  for (int i = 0; i < 5; ++i) Place("Coin", "world", "coin", {-1.0f + 1.1f * static_cast<float>(i), -0.9f, 0});
  Place("Star", "world", "star", {5.8f, 0.6f, 0});
  auto& hero = Place("Hero", "world", "hero", {-3.2f, kGroundTop, 0}, "Player");

  GameObject& score = GameObject::Create("Score text");
  score.transform().SetPosition({1.5f, 2.6f, 0});
  auto& text = score.AddComponent<engine::TextRenderer>();
  text.text = "+200";
  text.fontSize = 0.45f;
  text.style.outline = 3;
  text.color = {1, 0.95f, 0.4f, 1};
  text.SetSortingLayerName("Die");

  auto& motion = GameObject::Create("Motion").AddComponent<DemoMotion>();
  motion.camera = &gameplay.transform();
  motion.hero = &hero.transform();
  motion.farHills = farHills;
  motion.nearHills = nearHills;
}

// Pins a rectangle to one point of its parent. Both anchors are equal, so the size does not
// stretch with the parent, and `position` is the offset from that point. Jump, for example, has
// anchor (1, 0) and position (-110, 130), which puts it 110 units in from the right edge and 130
// up from the bottom.
engine::RectTransform& UiRect(GameObject& object, Vec2 anchor, Vec2 size, Vec2 position) {
  auto& rect = object.AddComponent<engine::RectTransform>();
  rect.SetAnchors(anchor, anchor);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return rect;
}

engine::Image& UiImage(const char* name, GameObject& parent, const char* sprite, Vec2 anchor, Vec2 size,
                       Vec2 position) {
  GameObject& object = GameObject::Create(name, &parent);
  UiRect(object, anchor, size, position);
  auto& image = object.AddComponent<engine::Image>();
  // Names are looked up in the "ui" atlas. A null name leaves the sprite unset for the caller to
  // fill from another atlas, as the coin icon does.
  image.sprite = sprite != nullptr ? Art("ui", sprite) : nullptr;
  return image;
}

engine::Label& UiLabel(const char* name, GameObject& parent, const char* text, Vec2 anchor, Vec2 size,
                       Vec2 position, float fontSize, engine::TextAnchor alignment) {
  GameObject& object = GameObject::Create(name, &parent);
  UiRect(object, anchor, size, position);
  auto& label = object.AddComponent<engine::Label>();
  label.text = text;
  label.fontSize = fontSize;
  label.alignment = alignment;
  label.outline = 2.5f;
  label.outlineColor = {0.17f, 0.12f, 0.25f, 1};
  return label;
}

// Builds the HUD, controls and panel under one canvas with a camera of its own, and returns the
// canvas because main needs its scale factor to place the screenshot probes. Positions here are
// also written into the probe table of the screenshot check, so a moved score, jump button or
// panel needs its probe moved as well.
engine::Canvas& BuildInterface() {
  GameObject& cameraObject = GameObject::Create("UI Camera");
  cameraObject.transform().SetPosition({1000, 0, -10});
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  // A depth above the gameplay camera's puts the interface over the level, just as the
  // background's -1 puts it underneath.
  camera.depth = 10;
  camera.cullingMask = 0;  // draws its canvas only

  GameObject& canvasObject = GameObject::Create("Canvas");
  auto& scaler = canvasObject.AddComponent<engine::CanvasScaler>();
  // Sizes and offsets below are in units of a 1280 by 720 screen. At that size one unit is one
  // pixel, and at 2560 by 1440 it is two.
  scaler.SetReferenceResolution({1280, 720});
  scaler.SetMatchWidthOrHeight(0.5f);
  auto& canvas = canvasObject.AddComponent<engine::Canvas>();
  canvas.worldCamera = &camera;

  UiLabel("Score", canvasObject, "SCORE\n012300", {0, 1}, {260, 80}, {150, -56}, 28, engine::TextAnchor::UpperLeft);
  UiLabel("Time", canvasObject, "TIME\n438", {0.5f, 1}, {200, 80}, {0, -56}, 28, engine::TextAnchor::UpperCenter);
  UiImage("Coin pill", canvasObject, "bar_back", {0, 1}, {150, 44}, {400, -46}).type = engine::Image::Type::Sliced;
  auto& coin = UiImage("Coin icon", canvasObject, nullptr, {0, 1}, {34, 42}, {350, -46});
  coin.sprite = Art("world", "coin");  // any atlas serves the interface
  UiLabel("Coins", canvasObject, "x 27", {0, 1}, {110, 44}, {420, -46}, 26, engine::TextAnchor::MiddleCenter);
  UiImage("Energy back", canvasObject, "bar_back", {0, 1}, {230, 36}, {150, -116}).type = engine::Image::Type::Sliced;
  // Back and fill share the same rectangle. The fill shows 65 percent of itself, which leaves the
  // back visible in the rest.
  auto& energy = UiImage("Energy", canvasObject, "bar_fill", {0, 1}, {230, 36}, {150, -116});
  energy.type = engine::Image::Type::Filled;
  energy.SetFillAmount(0.65f);

  UiImage("Pause", canvasObject, "btn_pause", {1, 1}, {86, 86}, {-64, -62})
      .gameObject().AddComponent<engine::Button>();
  // Anchors are the bottom corners, so the direction buttons stay by the left edge and the action
  // buttons by the right one whatever the screen's shape.
  const struct {
    const char* name;
    const char* sprite;
    Vec2 anchor;
    Vec2 position;
  } controls[] = {
      {"Left", "btn_left", {0, 0}, {110, 110}},    {"Right", "btn_right", {0, 0}, {290, 110}},
      {"Down", "btn_down", {0, 0}, {200, 270}},    {"Jump", "btn_jump", {1, 0}, {-110, 130}},
      {"Shoot", "btn_shoot", {1, 0}, {-280, 100}},
  };
  for (const auto& c : controls) {
    auto& image = UiImage(c.name, canvasObject, c.sprite, c.anchor, {150, 150}, c.position);
    image.raycastPadding = 12;
    image.gameObject().AddComponent<engine::Button>();
  }

  auto& panel = UiImage("Panel", canvasObject, "panel_frame", {0.5f, 0.5f}, {360, 150}, {330, 170});
  panel.type = engine::Image::Type::Sliced;
  // Children of the panel are anchored to the panel's rectangle, not to the screen: the title
  // hangs 42 units below its top edge and the play button sits 50 above its bottom edge, so both
  // follow when the panel moves.
  UiLabel("Panel title", panel.gameObject(), "World 1-1", {0.5f, 1}, {300, 50}, {0, -42}, 30,
          engine::TextAnchor::MiddleCenter)
      .color = {1, 0.8f, 0.3f, 1};
  auto& play = UiImage("Play", panel.gameObject(), "button_frame", {0.5f, 0}, {200, 64}, {0, 50});
  play.type = engine::Image::Type::Sliced;
  play.gameObject().AddComponent<engine::Button>();
  UiLabel("Play label", play.gameObject(), "PLAY", {0.5f, 0.5f}, {200, 60}, {0, 4}, 28,
          engine::TextAnchor::MiddleCenter);
  return canvas;
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t frames = 90;
  std::filesystem::path screenshot;
  bool check = false;
  int width = 1280;
  int height = 720;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // An option that lacks its value matches no branch and ends in the usage text. So does --size
    // when its value does not read as two numbers around an "x".
    if (arg == "--frames" && i + 1 < argc) {
      frames = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg == "--screenshot" && i + 1 < argc) {
      screenshot = argv[++i];
    } else if (arg == "--size" && i + 1 < argc && std::sscanf(argv[++i], "%dx%d", &width, &height) == 2) {
    } else if (arg == "--check") {
      check = true;
    } else {
      std::fprintf(stderr, "usage: render_demo [--frames N] [--size WxH] [--screenshot file.png] [--check]\n");
      return 2;
    }
  }
  // Text that is not a number also reads as 0. At least one frame is needed, because the headless
  // path subtracts one from this unsigned count and 0 would wrap round to a huge value.
  if (frames == 0) frames = 1;
  engine::World world;
  engine::WindowedRunner runner;
  engine::WindowedRunnerOptions options;
  options.width = width;
  options.height = height;
  options.title = "Quimo Run - render demo";
  options.maxFrames = frames;
  const bool windowed = runner.Open(world, options);
  if (!windowed) {
    engine::Log::Warning("Running the render demo headless: nothing will be shown.");
    // There is no window to supply a size, so the requested one is set by hand before the cameras
    // and the canvas are built.
    engine::Display::Current().SetSize(width, height);
  }

  GameObject& cameraObject = GameObject::Create("Main Camera");
  cameraObject.SetTag("MainCamera");
  cameraObject.transform().SetPosition({0, 0, -10});
  auto& gameplay = cameraObject.AddComponent<engine::Camera>();
  gameplay.orthographicSize = 5;
  BuildWorld(gameplay);
  engine::Canvas& canvas = BuildInterface();

  engine::RenderSystem& render = engine::RenderSystem::Current();
  if (windowed) {
    runner.Run();
  } else {
    // One frame is held back for the screenshot step below: with the default 90, this steps 89 and
    // the screenshot is the 90th.
    world.StepFrames(static_cast<int>(frames - 1));
  }
  if (!screenshot.empty()) {
    // The request is served while a frame is drawn, so one more step has to run before
    // screenshotSaved() can be asked.
    render.RequestScreenshot(screenshot);
    world.Step(engine::World::kFixedDelta);
    // A missing picture is a failure only when there is a window. A headless run ends here with
    // success, and --check is not reached.
    if (!render.screenshotSaved()) return windowed ? 1 : 0;
    engine::Log::Info("Saved " + screenshot.string());
    // The probe sits on the question block's body, left of its "?".
    const engine::Vec3 block = gameplay.WorldToScreenPoint({1.5f - 0.3f, 1.5f, 0});
    if (check && !CheckScreenshot(screenshot, canvas.scaleFactor(), block.x, block.y)) {
      return 1;
    }
  }
  engine::Log::Info("Render demo: " + std::to_string(render.lastFrame().drawCalls) + " draw calls, " +
                    std::to_string(render.lastFrame().textureSwitches) + " texture switches in the last frame.");
  return 0;
}
