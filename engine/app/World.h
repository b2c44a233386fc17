#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/time/RoutineScheduler.h"

namespace engine {

/// Points in a frame where engine systems (tweens, cameras, rendering, input) hook in.
enum class FramePhase { Input, AfterUpdate, AfterLateUpdate, Render, EndOfFrame };

/// Something the world calls once per frame at its phase.
class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  virtual void OnFrame(FramePhase phase) = 0;
};

/// A per-world service (tween engine, physics world, renderer...). Made on first request and
/// destroyed with the world, so every world starts clean.
class WorldService {
 public:
  virtual ~WorldService() = default;
};

struct WorldOptions {
  std::uint32_t seed = 1;
};

/// One running game world: its scene, clocks, routines, services and the frame loop. Constructing a
/// world makes it current; destroying it tears the scene down (callbacks run), then runs every reset
/// hook so static state (singletons, channels) starts fresh for the next world.
///
/// A frame, in order: input systems; pending starts; Update; AfterUpdate systems (tweens); routines
/// and delayed calls; LateUpdate; AfterLateUpdate systems (camera); pending starts again; Render
/// systems; end of frame: end-of-frame routines, EndOfFrame systems, deferred destruction.
class World {
 public:
  static World& Current();
  static bool HasCurrent();

  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Scene& scene() { return scene_; }
  Clock& clock() { return clock_; }
  RoutineScheduler& routines() { return routines_; }

  /// Runs one frame that took `realDelta` seconds of real time.
  void Step(double realDelta);
  /// Runs `frames` frames of the fixed headless delta.
  void StepFrames(int frames, double delta = kFixedDelta);
  /// Application lifecycle: pause/resume broadcast, and quit (quit callbacks, then teardown).
  void SetApplicationPaused(bool paused);
  void Quit();
  bool quitting() const { return quitting_; }

  void AddSystem(FrameSystem& system, FramePhase phase);
  void RemoveSystem(FrameSystem& system);

  template <class T>
  T& Service() {
    const std::type_index key(typeid(T));
    auto it = services_.find(key);
    if (it == services_.end()) {
      auto service = std::make_unique<T>();
      T& ref = *service;
      serviceOrder_.push_back(key);
      services_.emplace(key, std::move(service));
      return ref;
    }
    return static_cast<T&>(*it->second);
  }
  template <class T>
  T* FindService() {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  /// A hook run whenever a world is destroyed, after its teardown. Static state registers one.
  static void AddResetHook(std::function<void()> hook);

  static constexpr double kFixedDelta = 1.0 / 60.0;

 private:
  void RunSystems(FramePhase phase);

  Clock clock_;
  RoutineScheduler routines_;
  Scene scene_;
  std::unordered_map<std::type_index, std::unique_ptr<WorldService>> services_;
  std::vector<std::type_index> serviceOrder_;
  std::vector<std::pair<FramePhase, FrameSystem*>> systems_;
  std::vector<std::pair<FramePhase, FrameSystem*>> systemsSnapshot_;
  bool quitting_ = false;
  bool tornDown_ = false;
};

}  // namespace engine
