/*
 * Runs a play-through frame by frame and keeps its summary current. RunHeadless builds the scene,
 * has StartInput set up the controls before the map loads, then steps the world until an outcome,
 * the frame limit or a quitting world ends the loop. The recording is written after that loop.
 */
#include "game/app/HeadlessRun.h"

#include <algorithm>
#include <string>

#include "engine/app/World.h"
#include "engine/assets/Assets.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "game/app/GameOptions.h"
#include "game/app/GameScene.h"
#include "game/core/GameManager.h"

namespace {
// A run the countdown has not ended by then has hung: 500 s of play plus the win and death waits.
constexpr std::uint64_t kLongestRun = 520ull * 60;
}  // namespace

// The two options are looked at one after the other; with neither set, nothing is started and the
// call succeeds.
bool StartInput(const GameOptions& options) {
  engine::InputSystem& input = engine::InputSystem::Current();
  if (!options.replay.empty()) {
    engine::InputRecording recording;
    std::string error;
    if (!engine::InputRecording::Load(options.replay, recording, error)) {
      engine::Log::Error("Recording '" + options.replay + "' cannot be replayed: " + error);
      return false;
    }
    input.Play(std::move(recording));
  }
  if (!options.record.empty()) input.StartRecording();
  return true;
}

void SaveRecording(const GameOptions& options) {
  if (options.record.empty()) return;
  if (!engine::InputSystem::Current().recording().Save(options.record)) {
    engine::Log::Error("Recording could not be written to '" + options.record + "'");
  }
}

int RunHeadless(engine::World& world, const GameOptions& options, RunSummary& summary) {
  // Loads land on the same frame every run, so replays stay exact.
  engine::Assets::Get().SetLockstep(true);
  GameScene scene;
  if (!scene.Build()) {
    summary.outcome = "error";
    return 1;
  }
  if (!StartInput(options)) return 2;
  GameManager& manager = *GameManager::Instance();
  // A map given on the command line is used as it is; only the saved one is capped, so progress
  // past the last map starts MAP_MAX.
  summary.map = options.map > 0 ? options.map : std::min(manager.Map(), GameSession::MAP_MAX);
  manager.LoadMap(summary.map);
  // With options.frames at 0 the limit is 520 * 60 = 31200 frames.
  const std::uint64_t limit = options.frames > 0 ? options.frames : kLongestRun;
  while (summary.frames < limit && manager.outcome() == SessionOutcome::None && !world.quitting()) {
    world.StepFrames(1);
    ++summary.frames;
    summary.Take(manager);
  }
  // If an outcome already stands after LoadMap, the loop body never runs and this is the only call
  // that fills in the result.
  summary.Take(manager);
  SaveRecording(options);
  return manager.outcome() == SessionOutcome::LoadFailed ? 1 : 0;
}
