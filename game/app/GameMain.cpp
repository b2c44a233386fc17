#include "game/app/GameMain.h"

#include <cstdio>
#include <string>

#include "engine/app/WindowedRunner.h"
#include "engine/app/World.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/time/Clock.h"
#include "engine/store/Store.h"
#include "game/app/GameOptions.h"
#include "game/app/GameScene.h"
#include "game/app/GameServices.h"
#include "game/app/HeadlessRun.h"
#include "game/app/PanellessFlow.h"
#include "game/app/RunSummary.h"
#include "game/core/GameManager.h"
#include "game/ui/GameUi.h"
#include "game/ui/UIManager.h"

namespace {

/// Asks for a picture of the last frame of a windowed run (--screenshot).
class LastFrameScreenshot final : public engine::Component {
 public:
  LastFrameScreenshot(std::uint64_t lastFrame, std::string path) : lastFrame_(lastFrame), path_(std::move(path)) {}
  void Update() override {
    if (engine::Time::frameCount() + 1 == lastFrame_) engine::RenderSystem::Current().RequestScreenshot(path_);
  }

 private:
  std::uint64_t lastFrame_;
  std::string path_;
};

// Headless output is the summary line on stdout; everything the log says goes to stderr.
int QuietConsole() {
  engine::Log::SetConsoleEnabled(false);
  return engine::Log::AddSink([](const engine::Log::Line& line) {
    const char* level = line.level == engine::LogLevel::Error ? "error" : line.level == engine::LogLevel::Warning ? "warning" : "info";
    std::fprintf(stderr, "%s: %s\n", level, line.text.c_str());
  });
}

int RunWindowed(engine::World& world, engine::WindowedRunner& runner, const GameOptions& options,
                PanellessFlow& flow) {
  GameScene scene;
  if (!scene.Build(/*withControls=*/false) || !StartInput(options)) return 1;
  StartWindowedServices();
  // The interface opens on the loading screen, which goes on to map 1 (a new player) or the menu.
  UIManager& panels = BuildGameUi(world);
  if (!options.screenshot.empty()) {
    engine::GameObject::Create("Screenshot").AddComponent<LastFrameScreenshot>(options.frames, options.screenshot);
  }
  if (SessionPanels::Current() == nullptr) SessionPanels::Register(flow);
  GameManager& manager = *GameManager::Instance();
  if (options.map > 0) {
    if (panels.loadingPanel) panels.loadingPanel->SetActive(false);
    manager.LoadMap(options.map);
  }
  runner.Run();
  SaveRecording(options);
  const bool loadFailed = manager.outcome() == SessionOutcome::LoadFailed;
  world.Quit();  // the manager goes with the world
  return loadFailed ? 1 : 0;
}

// Where a plain `quimo` finds no display it shows the game anyway: the shipped map 1 recording,
// played headless, with its summary.
void FallBackToTheShippedRecording(GameOptions& options) {
  if (options.headless || !options.replay.empty() || !options.record.empty() || options.map != 0) return;
  const auto recording = engine::Assets::Get().root().parent_path() / "tests" / "replays" / "map1-win.rec";
  std::fprintf(stderr, "No display here: playing the shipped map 1 recording headless instead.\n");
  options.map = 1;
  options.replay = recording.string();
}

}  // namespace

int GameMain(int argc, const char* const* argv) {
  GameOptions options;
  std::string error;
  if (!GameOptions::Parse(argc, argv, options, error)) {
    std::fprintf(stderr, "%s\n%s\n", error.c_str(), GameOptions::kUsage);
    return 2;
  }
  if (!options.profile.empty()) engine::Store::SetFolder(options.profile);
  int code = 0;
  // Outlives the world: its teardown may still ask for the panels.
  PanellessFlow flow;
  {
    engine::World world(engine::WorldOptions{options.seed});
    engine::WindowedRunner runner;
    engine::WindowedRunnerOptions window;
    window.maxFrames = options.frames;
    if (!options.headless && runner.Open(world, window)) {
      code = RunWindowed(world, runner, options, flow);
    } else {
      FallBackToTheShippedRecording(options);
      const int sink = QuietConsole();
      RunSummary summary;
      code = RunHeadless(world, options, summary);
      if (code != 2) std::printf("%s\n", summary.ToJson().c_str());
      std::fflush(stdout);
      world.Quit();
      engine::Log::RemoveSink(sink);
    }
  }
  engine::Store::Close();
  return code;
}
