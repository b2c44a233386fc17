#include "game/app/GameMain.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/app/WindowedRunner.h"
#include "engine/app/World.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/store/Store.h"
#include "game/app/GameOptions.h"
#include "game/app/GameScene.h"
#include "game/app/GameServices.h"
#include "game/app/HeadlessRun.h"
#include "game/app/PanellessFlow.h"
#include "game/app/RunSummary.h"
#include "game/core/GameManager.h"

namespace {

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
  if (!scene.Build() || !StartInput(options)) return 1;
  StartWindowedServices();
  if (SessionPanels::Current() == nullptr) SessionPanels::Register(flow);
  GameManager& manager = *GameManager::Instance();
  manager.LoadMap(options.map > 0 ? options.map : std::min(manager.Map(), GameSession::MAP_MAX));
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
