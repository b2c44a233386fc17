// Each ad format as the game draws it, over a small level, saved as screenshots:
//
//   xvfb-run -a -s "-screen 0 1280x720x24" build/<dir>/tests/ads/ad_screens docs/screens
//
// writes ad-banner.png, ad-interstitial.png, ad-interstitial-close.png, ad-rewarded.png,
// ad-rewarded-earned.png and ad-app-open.png. Frames run at the fixed delta, so every run draws the
// same pictures. Progress and services live in a temporary profile, never the player's.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/app/Display.h"
#include "engine/app/WindowedRunner.h"
#include "engine/app/World.h"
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
#include "engine/render/TilemapRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/store/Store.h"
#include "game/core/DateValue.h"
#include "game/core/GameManager.h"
#include "game/services/AdPlacements.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AppOpenAdManager.h"
#include "game/services/MaxAds.h"
#include "game/ui/ads/AdOverlay.h"
#include "platform/ads/AdNetwork.h"

namespace {

using engine::GameObject;

const engine::Sprite* Art(const char* atlas, const char* name) {
  return engine::AtlasLibrary::Current().FindSprite(atlas, name);
}

// Sprites placed here come from the "world" atlas, and `at` is a position in world units, not
// pixels.
void Place(const char* name, const char* sprite, engine::Vec3 at) {
  GameObject& object = GameObject::Create(name);
  object.transform().SetPosition(at);
  object.AddComponent<engine::SpriteRenderer>().sprite = Art("world", sprite);
}

/// A bit of level behind the ads: sky, ground, blocks, coins and the hero.
void BuildLevel() {
  GameObject& cameraObject = GameObject::Create("Main Camera");
  cameraObject.SetTag("MainCamera");
  cameraObject.transform().SetPosition({0, 0, -10});
  cameraObject.AddComponent<engine::Camera>().orthographicSize = 5;
  GameObject& groundObject = GameObject::Create("Ground");
  groundObject.transform().SetPosition({-12, -5, 0});
  auto& ground = groundObject.AddComponent<engine::TilemapRenderer>();
  // The order matters: SetTile below refers to tiles by their index in this list, so 0 is the
  // ground_top sprite and 1 is ground.
  ground.tileset = {Art("world", "ground_top"), Art("world", "ground")};
  ground.SetSize(24, 3);
  for (int c = 0; c < 24; ++c) {
    // Row 2 of the three gets the ground_top tile, rows 0 and 1 the plain fill.
    for (int r = 0; r < 3; ++r) ground.SetTile(c, r, r == 2 ? 0 : 1);
  }
  Place("Brick", "brick", {0.5f, 1.5f, 0});
  Place("Question", "block_question", {1.5f, 1.5f, 0});
  Place("Brick", "brick", {2.5f, 1.5f, 0});
  // Five coins in a row, 1.1 apart, at x = -4.0, -2.9, -1.8, -0.7 and 0.4.
  for (int i = 0; i < 5; ++i) Place("Coin", "coin", {-4.0f + 1.1f * static_cast<float>(i), -0.9f, 0});
  Place("Star", "star", {5.8f, 0.6f, 0});
  Place("Hero", "hero", {-3.2f, -2.0f, 0});
}

/// A menu panel whose content leaves the banner's strip free when a banner is allowed.
engine::RectTransform& BuildMenu() {
  GameObject& canvasObject = GameObject::Create("Canvas");
  auto& scaler = canvasObject.AddComponent<engine::CanvasScaler>();
  scaler.SetReferenceResolution({1280, 720});
  scaler.SetMatchWidthOrHeight(0.5f);
  canvasObject.AddComponent<engine::Canvas>();
  auto& content = GameObject::Create("Menu content", &canvasObject).AddComponent<engine::RectTransform>();
  // The content stretches across the canvas's full width and hangs from its top edge. Together
  // with the top pivot, a change of its height moves only the bottom edge, which leaves room at
  // the foot of the screen.
  content.SetAnchors({0, 1}, {1, 1});
  content.SetPivot({0.5f, 1});
  GameObject& panel = GameObject::Create("Panel", &content.gameObject());
  auto& rect = panel.AddComponent<engine::RectTransform>();
  // Anchored to the centre of the content rect rather than of the canvas, so the panel moves along
  // when that rect is resized.
  rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect.SetSizeDelta({520, 300});
  auto& frame = panel.AddComponent<engine::Image>();
  frame.sprite = Art("ui", "panel_frame");
  frame.type = engine::Image::Type::Sliced;
  GameObject& titleObject = GameObject::Create("Title", &panel);
  titleObject.AddComponent<engine::RectTransform>().SetSizeDelta({480, 80});
  auto& title = titleObject.AddComponent<engine::Label>();
  title.text = "QUIMO RUN\nWorld 1-4";
  title.fontSize = 40;
  title.color = {0.36f, 0.23f, 0.12f, 1};
  return content;
}

// Captures the next frame: the request has to come before the step that draws it, and
// screenshotSaved is read only after that step. Each call therefore also advances the world by one
// frame. On failure it logs the name and returns false.
bool Shoot(engine::World& world, const std::filesystem::path& folder, const char* name) {
  engine::RenderSystem& render = engine::RenderSystem::Current();
  render.RequestScreenshot(folder / name);
  world.Step(engine::World::kFixedDelta);
  if (!render.screenshotSaved()) {
    engine::Log::Error(std::string("Could not save ") + name);
    return false;
  }
  engine::Log::Info("Saved " + (folder / name).string());
  return true;
}

void Run(engine::World& world, double seconds) {
  // The added 0.5 rounds to the nearest whole frame. With a delta of 1/60 s, 0.5 s gives 30 frames
  // even if the division comes out as 29.999, which plain truncation would turn into 29.
  world.StepFrames(static_cast<int>(seconds / engine::World::kFixedDelta + 0.5));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: ad_screens <folder for the screenshots>\n");
    return 2;
  }
  const std::filesystem::path folder = std::filesystem::absolute(argv[1]);
  std::filesystem::create_directories(folder);
  // The process id in the name keeps runs that overlap in time from sharing one profile.
  const std::filesystem::path profile =
      std::filesystem::temp_directory_path() / ("quimo-ad-screens-" + std::to_string(::getpid()));
  engine::Store::SetFolder(profile);

  bool ok = true;
  {
    // The inner block makes the runner and the world go away before the store is closed and its
    // folder deleted below.
    engine::World world;
    engine::WindowedRunner runner;
    engine::WindowedRunnerOptions options;
    options.title = "Quimo Run - ads";
    options.resizable = false;
    if (!runner.Open(world, options)) return 1;

    platform::AdNetworkSettings settings;
    settings.initLatency = 0;
    for (platform::AdFormatTuning* tuning :
         {&settings.interstitial, &settings.rewarded, &settings.banner, &settings.appOpen}) {
      tuning->loadLatency = 0.2f;
    }
    // Configured before the ad managers are created further down, so their first loads already use
    // these latencies. At 0.2 s a load fits well inside the 1 s run that follows their creation.
    platform::AdNetwork::Current().Configure(settings);
    DateValue now = DateValue::FromUnixSeconds(1'766'000'000);
    // The clock reads `now` by reference, so assigning to `now` later moves the game's date
    // without setting a new clock. Until then the date stands still, however many frames run.
    DateValue::SetClock([&now] { return now; });

    BuildLevel();
    engine::RectTransform& menu = BuildMenu();
    AdOverlay::Ensure();
    GameManager::Instance()->SetMap(5);
    AnalyticsManager::Instance();
    AdsManager::Instance();
    MaxAds::Instance();
    AppOpenAdManager::Instance();
    Run(world, 1);

    AdPlacements::Opened(AdPlacement::MainMenu, &menu);
    Run(world, 0.5);
    // After one failed screenshot the `ok &&` skips the remaining captures, while the ad steps
    // between them still run; the exit code is then 1.
    ok = ok && Shoot(world, folder, "ad-banner.png");

    // Moves real time to 100 s in one go, without running the frames in between, so whatever is
    // timed by this clock sees a long stretch since startup.
    world.clock().realtimeSinceStartup = 100;
    AdsManager::Instance()->ShowFullBannerWin();
    Run(world, 2);
    ok = ok && Shoot(world, folder, "ad-interstitial.png");
    // With the 2 s above, this shot falls about 5.5 s after the ad was asked for.
    Run(world, 3.5);
    ok = ok && Shoot(world, folder, "ad-interstitial-close.png");
    // Ends the ad from code and gives the game a second to react before the next full-screen ad is
    // requested.
    platform::AdNetwork::Current().Stage().CloseFullScreenAd();
    Run(world, 1);

    AdsManager::Instance()->ShowVideoReward([] { engine::Log::Info("Reward granted."); }, RewardFor::Revive);
    Run(world, 6);
    ok = ok && Shoot(world, folder, "ad-rewarded.png");
    // Brings the total to about 15.5 s after the request. The length of a rewarded ad is not set
    // in the settings above, so changing its default may mean changing this wait too.
    Run(world, 9.5);
    ok = ok && Shoot(world, folder, "ad-rewarded-earned.png");
    platform::AdNetwork::Current().Stage().CloseFullScreenAd();
    Run(world, 1);

    // Back from 11 s in the background: the app-open ad greets the player.
    world.SetApplicationPaused(true);
    // The date has to move between pausing and resuming. Moved before the pause, both moments
    // would carry the same date and the time away would come out as zero.
    now = DateValue::FromTicks(now.ticks() + 11 * DateValue::kTicksPerSecond);
    world.SetApplicationPaused(false);
    Run(world, 0.5);
    ok = ok && Shoot(world, folder, "ad-app-open.png");
  }
  engine::Store::Close();
  std::error_code ignored;
  // The error_code overload does not throw, so a folder that cannot be removed leaves the exit
  // code as the screenshots decided it.
  std::filesystem::remove_all(profile, ignored);
  return ok ? 0 : 1;
}
