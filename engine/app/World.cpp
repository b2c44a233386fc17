/*
 * Ties a clock, a routine scheduler, a scene and services into one current world and runs each
 * frame as a fixed sequence of phases. The constructor publishes the global pointers; the
 * destructor clears them only after the services and reset hooks are done, so those can still
 * reach the world.
 */
#include "engine/app/World.h"

#include <algorithm>

#include "engine/math/Random.h"

namespace engine {
namespace {
World* gCurrentWorld = nullptr;

// A function-local static, so hooks can be added during static initialization, whatever order the
// source files come in.
std::vector<std::function<void()>>& ResetHooks() {
  static std::vector<std::function<void()>> hooks;
  return hooks;
}
}  // namespace

World& World::Current() { return *gCurrentWorld; }
bool World::HasCurrent() { return gCurrentWorld != nullptr; }

World::World(WorldOptions options) {
  gCurrentWorld = this;
  Clock::SetMain(&clock_);
  RoutineScheduler::SetMain(&routines_);
  Scene::SetCurrent(&scene_);
  Random::Seed(options.seed);
}

World::~World() {
  // Quit has already cleared both when tornDown_ is set.
  if (!tornDown_) {
    scene_.Clear();
    routines_.Clear();
  }
  // Services go in reverse order of creation: later ones may lean on earlier ones.
  for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_.erase(*it);
  for (const auto& hook : ResetHooks()) hook();
  Scene::SetCurrent(nullptr);
  RoutineScheduler::SetMain(nullptr);
  Clock::SetMain(nullptr);
  if (gCurrentWorld == this) gCurrentWorld = nullptr;
}

void World::AddResetHook(std::function<void()> hook) { ResetHooks().push_back(std::move(hook)); }

void World::AddSystem(FrameSystem& system, FramePhase phase) { systems_.emplace_back(phase, &system); }

void World::RemoveSystem(FrameSystem& system) {
  std::erase_if(systems_, [&](const auto& entry) { return entry.second == &system; });
}

void World::RunSystems(FramePhase phase) {
  // A snapshot, so a system may add or remove systems while running.
  systemsSnapshot_ = systems_;
  for (const auto& [systemPhase, system] : systemsSnapshot_) {
    if (systemPhase != phase) continue;
    // A system removed earlier in this pass is skipped, since its pointer may no longer be valid;
    // one added during the pass waits for the next RunSystems call.
    const bool stillThere = std::any_of(systems_.begin(), systems_.end(),
                                        [&](const auto& entry) { return entry.second == system; });
    if (stillThere) system->OnFrame(phase);
  }
}

void World::Step(double realDelta) {
  // A Quit made inside a frame does not cut that frame short; the next Step returns here.
  if (tornDown_) return;
  clock_.BeginFrame(realDelta);
  RunSystems(FramePhase::Input);
  scene_.RunPendingStarts();
  scene_.RunUpdate();
  RunSystems(FramePhase::AfterUpdate);
  routines_.Tick(clock_);
  scene_.RunLateUpdate();
  RunSystems(FramePhase::AfterLateUpdate);
  // A second pass, so objects created since the first one get their start before rendering.
  scene_.RunPendingStarts();
  RunSystems(FramePhase::Render);
  routines_.RunEndOfFrame();
  RunSystems(FramePhase::EndOfFrame);
  scene_.RunPendingDestroys();
}

void World::StepFrames(int frames, double delta) {
  for (int i = 0; i < frames && !tornDown_; ++i) Step(delta);
}

void World::SetApplicationPaused(bool paused) { scene_.BroadcastApplicationPause(paused); }

void World::Quit() {
  if (tornDown_) return;
  // Raised before the broadcast, so the flag is already set when quit handlers run.
  quitting_ = true;
  scene_.BroadcastApplicationQuit();
  scene_.Clear();
  routines_.Clear();
  tornDown_ = true;
}

}  // namespace engine
