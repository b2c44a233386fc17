#pragma once
#include "game/app/RunSummary.h"

namespace engine {
class World;
}
struct GameOptions;

/// A play-through without a window, in `world` with the fixed delta: builds the game scene, starts
/// replaying or recording the controls, loads the map (options.map, else the highest unlocked) with
/// the loading screen skipped, and steps until the run ends (win, death without a respawn,
/// time-out), the world quits or options.frames have run. Asset loads complete in lockstep, so the
/// same recording on the same build replays the same run. Returns the exit code (0; 1 when the map
/// or the hero cannot be loaded; 2 for a bad recording) and fills `summary`.
int RunHeadless(engine::World& world, const GameOptions& options, RunSummary& summary);

/// Replays or records the controls as `options` say. False after a logged error.
bool StartInput(const GameOptions& options);
void SaveRecording(const GameOptions& options);
