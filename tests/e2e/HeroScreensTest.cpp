/*
 * Plays the map 1 recording in a real window and checks that the hero is really drawn, by
 * comparing pictures taken with and without his skeleton. SetUp opens the window, builds the
 * scene, the panels and the on-screen controls, starts the replay input and loads the map last.
 * Shoot then runs forward to a frame, freezes time, takes both pictures through Picture and hands
 * their files to DifferentPixelsAroundHero. Frames only ever advance, so one test has to ask for
 * its moments in rising order.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/app/WindowedRunner.h"
#include "engine/assets/Assets.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/CanvasScaler.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Clock.h"
#include "game/app/GameOptions.h"
#include "game/app/GameScene.h"
#include "game/app/HeadlessRun.h"
#include "game/app/PanellessFlow.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/ui/GameController.h"
#include "tests/support/WorldTest.h"

namespace {

const std::filesystem::path kRecording = std::filesystem::path(QR_SOURCE_DIR) / "tests/replays/map1-win.rec";

// The windowed game playing the map 1 recording, with the on-screen controls over it. It needs a
// display (run it under xvfb-run); with QR_SCREENS_DIR set it leaves its pictures there, which is
// how docs/screens/hero-*.png are made:
//   QR_SCREENS_DIR=docs/screens xvfb-run -a -s "-screen 0 1280x720x24"
//     build/<dir>/tests/e2e/test_e2e --gtest_filter='HeroScreensTest.*'     (one command line)
class HeroScreensTest : public testsupport::WorldTest {
 protected:
  // GTEST_SKIP returns from SetUp at once, so without a display no window is opened and the test
  // body does not run. One of the two display variables is enough.
  void SetUp() override {
    WorldTest::SetUp();
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
      GTEST_SKIP() << "no display: run under xvfb-run to see the hero in the window";
    }
    const char* dir = std::getenv("QR_SCREENS_DIR");
    // Without QR_SCREENS_DIR the pictures stay in the test's own profile folder, so an ordinary
    // run leaves the documentation pictures alone.
    screens_ = dir != nullptr ? std::filesystem::path(dir) : profileFolder() / "screens";
    std::filesystem::create_directories(screens_);
    ASSERT_TRUE(runner_.Open(world()));
    // Set before Build, so that the loads started while the scene is built are already in
    // lockstep.
    engine::Assets::Get().SetLockstep(true);
    ASSERT_TRUE(scene_.Build());
    SessionPanels::Register(flow_);
    engine::GameObject& canvas = engine::GameObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::CanvasScaler>();
    GameController::CreateOnScreenControls(canvas);
    GameOptions options;
    options.replay = kRecording.string();
    // The replay has to be the input source before LoadMap, or the map would begin without the
    // recorded input.
    ASSERT_TRUE(StartInput(options));
    GameManager::Instance()->LoadMap(1);
  }

  /// Runs on to `frame` of the recording, freezes the game and keeps two pictures of that moment:
  /// `name` as it is, and one with the hero's skeleton hidden. Returns how many pixels around the
  /// hero differ between them.
  int Shoot(int frame, const std::string& name) {
    while (static_cast<int>(engine::Time::frameCount()) < frame) Frames(1);
    // With the time scale at 0 the frames that Picture needs pass without moving the game, so both
    // pictures show the same moment and differ by the skeleton.
    engine::Time::SetTimeScale(0);
    Frames(1);
    const std::filesystem::path shown = screens_ / name;
    const std::filesystem::path hidden = profileFolder() / "hidden.png";
    Picture(shown);
    engine::GameObject& skeleton = scene_.hero()->animation->gameObject();
    skeleton.SetActive(false);
    Picture(hidden);
    // The skeleton and the time scale are both put back, because the next Shoot continues the same
    // run.
    skeleton.SetActive(true);
    engine::Time::SetTimeScale(1);
    return DifferentPixelsAroundHero(shown, hidden);
  }

 private:
  void Picture(const std::filesystem::path& path) {
    // The request is carried out by the frame that follows, so the result can only be checked
    // after Frames(1).
    engine::RenderSystem::Current().RequestScreenshot(path);
    Frames(1);
    EXPECT_TRUE(engine::RenderSystem::Current().screenshotSaved()) << path;
  }

  // Returns 0 when a picture cannot be loaded or there is no main camera, which then fails the
  // caller's minimum instead of passing unnoticed.
  int DifferentPixelsAroundHero(const std::filesystem::path& a, const std::filesystem::path& b) const {
    SDL_Surface* first = IMG_Load(a.string().c_str());
    SDL_Surface* second = IMG_Load(b.string().c_str());
    int different = 0;
    const engine::Camera* camera = engine::Camera::Main();
    if (first != nullptr && second != nullptr && camera != nullptr) {
      SDL_Surface* x = SDL_ConvertSurfaceFormat(first, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_Surface* y = SDL_ConvertSurfaceFormat(second, SDL_PIXELFORMAT_RGBA32, 0);
      const engine::Vec3 at = camera->WorldToScreenPoint(scene_.hero()->transform().position());
      const int cx = static_cast<int>(at.x);
      // Screen points count y upward from the bottom while surface rows count downward from the
      // top. In a picture 720 high, a hero at y 200 is on row 520.
      const int cy = x->h - static_cast<int>(at.y);
      for (int row = cy - 60; row <= cy + 60; ++row) {
        for (int column = cx - 60; column <= cx + 60; ++column) {
          // The box reaches 60 pixels to each side of the hero, 121 x 121 = 14641 pixels in all.
          // Near an edge, the part outside the picture is skipped.
          if (row < 0 || column < 0 || row >= x->h || column >= x->w) continue;
          // The pitch is in bytes and may include padding, so a row step is pitch / 4 pixels of
          // four bytes each, not the width.
          const auto* p = static_cast<const Uint32*>(x->pixels) + row * (x->pitch / 4) + column;
          const auto* q = static_cast<const Uint32*>(y->pixels) + row * (y->pitch / 4) + column;
          if (*p != *q) ++different;
        }
      }
      SDL_FreeSurface(x);
      SDL_FreeSurface(y);
    }
    if (first != nullptr) SDL_FreeSurface(first);
    if (second != nullptr) SDL_FreeSurface(second);
    return different;
  }

  // Declared ahead of the scene and the flow, so it is destroyed after them.
  engine::WindowedRunner runner_;
  GameScene scene_;
  PanellessFlow flow_;
  std::filesystem::path screens_;
};

// A shot passes with more than 400 changed pixels, a little under 3% of the box, so a few stray
// pixels are not taken for a hero.
TEST_F(HeroScreensTest, TheHeroIsDrawnInTheWindowAsHeRunsJumpsAndWins) {
  EXPECT_GT(Shoot(150, "hero-run.png"), 400) << "running on the first stretch";
  EXPECT_GT(Shoot(262, "hero-jump.png"), 400) << "over the gap";
  EXPECT_GT(Shoot(760, "hero-flag.png"), 400) << "at the flag pole";
  EXPECT_GT(Shoot(900, "hero-castle.png"), 400) << "at the castle";
}

}  // namespace
