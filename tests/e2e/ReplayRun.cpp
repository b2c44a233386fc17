/*
 * Steps the current world through a recording one frame at a time until the session has an outcome
 * or the frame limit is reached. Lockstep is set before the scene is built, and input starts
 * before the map loads.
 */
#include "tests/e2e/ReplayRun.h"

#include "engine/app/World.h"
#include "engine/assets/Assets.h"
#include "engine/input/InputSystem.h"
#include "game/app/GameOptions.h"
#include "game/app/GameScene.h"
#include "game/app/HeadlessRun.h"
#include "game/app/RunSummary.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerController.h"

ReplayRun ReplayRun::Play(int map, const std::filesystem::path& recording, int maxFrames) {
  ReplayRun run;
  engine::World& world = engine::World::Current();
  engine::Assets::Get().SetLockstep(true);
  GameScene scene;
  // A failed build or input start returns the untouched result, with an empty outcome and no
  // positions.
  if (!scene.Build()) return run;
  GameOptions options;
  options.map = map;
  options.replay = recording.string();
  if (!StartInput(options)) return run;
  GameManager& manager = *GameManager::Instance();
  manager.LoadMap(map);
  RunSummary summary;
  for (int frame = 0; frame < maxFrames && manager.outcome() == SessionOutcome::None; ++frame) {
    world.StepFrames(1);
    run.heroPositions.push_back(scene.hero()->transform().position());
  }
  summary.Take(manager);
  run.outcome = summary.outcome;
  run.timeLeft = summary.timeLeft;
  return run;
}
