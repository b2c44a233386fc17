// The user-interface tour: the whole game built as the bootstrap builds it, in a window (under
// Xvfb on a build machine), played from a fresh install by scripted touches through every panel,
// with a screenshot of each. Fixed 1/60 s frames, so every run shows the same pictures.
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/<dir>/tests/ui/ui_tour --shots docs/screens [--size 1280x720]
//
// Exits 0 when every step was reached, 1 naming the step that was not.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unistd.h>

#include "engine/anim/AnimAssets.h"
#include "engine/app/Display.h"
#include "engine/app/WindowedRunner.h"
#include "engine/app/World.h"
#include "engine/audio/AudioAssets.h"
#include "engine/camera/CameraFollower.h"
#include "engine/camera/CameraWindow.h"
#include "engine/input/InputRecording.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/Store.h"
#include "engine/time/Clock.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/PhysicSetting.h"
#include "game/core/QuimoCamera.h"
#include "game/core/RxManager.h"
#include "game/core/SmartPool.h"
#include "game/core/map/MapAssets.h"
#include "game/enemies/EnemyComponents.h"
#include "game/player/HeroFactory.h"
#include "game/player/PlayerComponents.h"
#include "game/player/PlayerController.h"
#include "game/services/AdsManager.h"
#include "game/services/MaxAds.h"
#include "game/ui/GamePlayPanel.h"
#include "game/ui/GameUi.h"
#include "platform/ads/AdNetwork.h"
#include "tests/ui/UiDriver.h"

namespace {

using engine::GameObject;

class Tour {
 public:
  Tour(engine::World& world, std::filesystem::path shots, std::string suffix)
      : world_(world), shots_(std::move(shots)), suffix_(std::move(suffix)) {}

  void Seconds(double seconds) { world_.StepFrames(static_cast<int>(seconds * 60 + 0.5)); }
  bool Until(const char* what, const std::function<bool()>& done, double seconds = 20) {
    for (int frame = 0; frame < seconds * 60 && !done(); ++frame) world_.StepFrames(1);
    if (done()) return true;
    std::fprintf(stderr, "ui_tour: not reached: %s\n", what);
    return false;
  }
  bool Tap(const char* path) {
    GameObject* element = uitest::FindUi(path);
    if (element == nullptr || !element->activeInHierarchy()) {
      std::fprintf(stderr, "ui_tour: nothing to tap at %s\n", path);
      return false;
    }
    uitest::QueueTap(*element);
    world_.StepFrames(2);
    return true;
  }
  bool Shot(const char* name) {
    if (shots_.empty()) return true;
    const std::filesystem::path file = shots_ / (std::string(name) + suffix_ + ".png");
    engine::RenderSystem::Current().RequestScreenshot(file);
    world_.StepFrames(1);
    if (!engine::RenderSystem::Current().screenshotSaved()) {
      std::fprintf(stderr, "ui_tour: screenshot %s not saved\n", file.c_str());
      return false;
    }
    std::printf("ui_tour: %s\n", file.c_str());
    return true;
  }
  static bool On(const engine::Ref<GameObject>& panel) { return panel && panel->activeInHierarchy(); }

 private:
  engine::World& world_;
  std::filesystem::path shots_;
  std::string suffix_;
};

// The scene as the game's bootstrap makes it, with the interface of this room.
PlayerController* BuildGame(engine::World& world) {
  engine::RegisterAnimAssets();
  engine::RegisterAudioAssets();
  RegisterMapAssets();
  RegisterPlayerComponents();
  RegisterEnemyComponents();  // maps place blocks, coins and enemies
  platform::AdNetworkSettings ads;
  ads.rewardedLength = 2;
  ads.autoClose = true;  // the scripted player watches every video to its end
  for (platform::AdFormatTuning* tuning : {&ads.interstitial, &ads.rewarded, &ads.banner, &ads.appOpen}) {
    tuning->loadLatency = 0.5f;
  }
  platform::AdNetwork::Current().Configure(ads);
  GameManager::Instance();
  AudioManager::Instance();
  SmartPool::Instance();
  AdsManager::Instance();
  MaxAds::Instance();
  GameObject::Create("PhysicSetting").AddComponent<PhysicSetting>();
  GameObject& camera = GameObject::Create("Main Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<engine::Camera>();
  auto& follower = camera.AddComponent<engine::CameraFollower>();
  camera.AddComponent<engine::CameraWindow>();
  camera.AddComponent<QuimoCamera>();
  PlayerController* hero = HeroFactory::Create(nullptr, engine::Vec3{});
  if (hero == nullptr) return nullptr;
  hero->gameObject().SetActive(false);
  follower.AddCameraTarget(hero->gameObject());
  BuildGameUi(world);
  return hero;
}

// Replays a recording of pad input from the next frame on, its frames counted from now.
bool PlayRecording(Tour& tour, const char* path) {
  engine::InputRecording recording;
  std::string error;
  if (!engine::InputRecording::Load(path, recording, error)) {
    std::fprintf(stderr, "ui_tour: %s: %s\n", path, error.c_str());
    return false;
  }
  const std::uint64_t offset = engine::Time::frameCount() - 1;
  for (engine::InputRecording::Entry& entry : recording.entries) entry.frame += offset;
  engine::InputSystem::Current().Play(std::move(recording));
  (void)tour;
  return true;
}

bool Play(Tour& tour, PlayerController& hero) {
  GameManager& manager = *GameManager::Instance();
  UIManager& panels = *UIManager::Instance();
  const auto playing = [&] { return Tour::On(panels.gameplayPanel) && manager.currentMap && !Tour::On(panels.transitionPanel); };

  tour.Seconds(0.7);
  if (!tour.Shot("ui-loading")) return false;
  if (!tour.Until("the transition", [&] { return Tour::On(panels.transitionPanel); })) return false;
  tour.Seconds(0.5);
  if (!tour.Shot("ui-transition")) return false;
  if (!tour.Until("map 1 on a fresh install", playing)) return false;
  tour.Seconds(1);
  if (!tour.Shot("ui-hud-tutorial")) return false;
  for (const char* ok : {"GamePlayPanel/PanelAds/Tutorial1/Ok", "GamePlayPanel/PanelAds/Tutorial2/Ok",
                         "GamePlayPanel/PanelAds/Tutorial3/Ok"}) {
    if (!tour.Tap(ok)) return false;
    tour.Seconds(0.3);
  }

  // Map 1 won by its shipped recording (the pad's keys), counted from now: the hero stands at the
  // start as on the recording's first frame. The HUD is caught on the way.
  if (!PlayRecording(tour, "tests/replays/map1-win.rec")) return false;
  int frames = 0;
  const bool won = tour.Until("the win of map 1", [&] {
    if (++frames == 240 && !tour.Shot("ui-hud")) return true;
    return Tour::On(panels.invisiblePanel);
  }, 60);
  if (!won || !Tour::On(panels.invisiblePanel)) return false;
  tour.Seconds(0.5);
  if (!tour.Shot("ui-fireworks")) return false;
  if (!tour.Until("the victory panel", [&] { return Tour::On(panels.victoryPanel); })) return false;
  tour.Seconds(3);
  if (!tour.Shot("ui-victory")) return false;
  if (manager.Map() != 2) {
    std::fprintf(stderr, "ui_tour: winning map 1 did not unlock map 2\n");
    return false;
  }

  if (!tour.Tap("VictoryPanel/PanelAds/Content/NextMap")) return false;
  if (!tour.Until("map 2 after next map", [&] { return playing() && manager.IsPlayingMap() == 2; })) return false;
  tour.Seconds(1);
  // A star and coins as a map's star and coin pieces hand them over, for the HUD's star flight.
  GamePlayPanel::transStar = hero.transform().position() + engine::Vec3{3, 2, 0};
  manager.SetStarInCurrentMap();
  manager.AddCoin(12);
  tour.Seconds(0.5);
  if (!tour.Shot("ui-hud-star")) return false;
  tour.Seconds(1);
  RxManager::ActionNotice.OnNext("Not enough coin !");
  tour.Seconds(0.3);
  if (!tour.Shot("ui-hud-notice")) return false;
  tour.Seconds(1.4);
  if (!tour.Tap("GamePlayPanel/PanelAds/Pause")) return false;
  tour.Seconds(0.7);
  if (!tour.Shot("ui-pause")) return false;
  // Skipping map 2 by a rewarded video of the test network, watched to its end.
  if (!tour.Tap("PausePanel/PanelAds/Content/SkipLevel")) return false;
  if (!tour.Until("the victory panel after a skip", [&] { return Tour::On(panels.victoryPanel); })) return false;
  tour.Seconds(1);
  if (!tour.Tap("VictoryPanel/PanelAds/Content/NextMap")) return false;
  if (!tour.Until("map 3 after next map", [&] { return playing() && manager.IsPlayingMap() == 3; })) return false;
  tour.Seconds(1);
  if (!tour.Tap("GamePlayPanel/PanelAds/Pause")) return false;
  tour.Seconds(0.6);
  if (!tour.Tap("PausePanel/PanelAds/Content/Main")) return false;
  tour.Seconds(1.2);
  if (!tour.Shot("ui-main")) return false;
  if (!tour.Tap("MainPanel/PanelAds/Stage/RightSkin")) return false;
  tour.Seconds(0.5);
  if (!tour.Shot("ui-main-next-skin")) return false;
  if (!tour.Tap("MainPanel/PanelAds/Play")) return false;
  tour.Seconds(0.8);
  if (!tour.Shot("ui-select-level")) return false;
  if (!tour.Tap("SelectLevelPanel/PanelAds/Next")) return false;
  tour.Seconds(0.3);
  if (!tour.Shot("ui-select-level-page2")) return false;
  if (!tour.Tap("SelectLevelPanel/PanelAds/Back")) return false;
  if (!tour.Tap("SelectLevelPanel/PanelAds/Levels/Level2")) return false;
  if (!tour.Until("map 2 from its level button", [&] { return playing() && manager.IsPlayingMap() == 2; })) return false;
  tour.Seconds(1);

  // The death decision's last resort, as the hero asks for it with no heart left.
  manager.OfferRevive();
  tour.Seconds(2.2);
  if (!tour.Shot("ui-revive")) return false;
  if (!tour.Tap("RevivePanel/PanelAds/Content/NoThanks")) return false;
  tour.Seconds(0.6);
  if (!tour.Shot("ui-failed-level")) return false;
  if (!tour.Tap("FalseLevelPanel/PanelAds/Content/SelectLevel")) return false;
  tour.Seconds(0.5);
  return tour.Until("the level select after a failed level", [&] { return Tour::On(panels.selectLevelPanel); });
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path shots;
  int width = 1280;
  int height = 720;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--shots" && i + 1 < argc) {
      shots = argv[++i];
    } else if (arg == "--size" && i + 1 < argc && std::sscanf(argv[++i], "%dx%d", &width, &height) == 2) {
    } else {
      std::fprintf(stderr, "usage: ui_tour [--shots DIR] [--size WxH]\n");
      return 2;
    }
  }
  // A fresh install: a profile of its own.
  const std::filesystem::path profile =
      std::filesystem::temp_directory_path() / ("quimo-ui-tour-" + std::to_string(::getpid()));
  std::filesystem::remove_all(profile);
  engine::Store::SetFolder(profile);
  if (!shots.empty()) std::filesystem::create_directories(shots);
  int code = 0;
  {
    engine::World world;
    engine::WindowedRunner runner;
    engine::WindowedRunnerOptions options;
    options.width = width;
    options.height = height;
    options.title = "Quimo Run - interface tour";
    if (!runner.Open(world, options)) {
      engine::Log::Warning("ui_tour: no window; running headless without screenshots");
      engine::Display::Current().SetSize(width, height);
      shots.clear();
    }
    const std::string suffix = width == 1280 && height == 720 ? "" : "_" + std::to_string(width) + "x" + std::to_string(height);
    Tour tour(world, shots, suffix);
    PlayerController* hero = BuildGame(world);
    code = hero != nullptr && Play(tour, *hero) ? 0 : 1;
    world.Quit();
  }
  engine::Store::Close();
  std::filesystem::remove_all(profile);
  return code;
}
