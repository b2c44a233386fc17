#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "engine/app/World.h"
#include "platform/analytics/DependencyStatus.h"
#include "platform/analytics/EventService.h"
#include "platform/analytics/MainThreadQueue.h"
#include "platform/analytics/Messaging.h"
#include "platform/analytics/PlatformSettings.h"
#include "platform/analytics/RemoteConfig.h"
#include "platform/analytics/TaskThread.h"

namespace platform {

/// The outside analytics, remote configuration, messaging and attribution services of one world,
/// as working clients. Made on first use (engine::World::Service) and gone with the world; its
/// main-thread queue is drained at the Input phase of every frame, so every callback of these
/// services reaches game code on the main thread, at a frame's start. Main thread only.
class AnalyticsPlatform final : public engine::WorldService {
 public:
  AnalyticsPlatform();
  ~AnalyticsPlatform() override;

  /// The platform of the current world.
  static AnalyticsPlatform& Current();

  /// Starts the clients with `settings`. Call it before first use; without it the first use starts
  /// them with PlatformSettings::FromEnvironment(). A second call is logged and ignored.
  void Start(PlatformSettings settings);

  /// The analytics event stream: collection starts switched off (the game switches it on).
  EventService& Analytics();
  /// The install-attribution event stream: collecting from the start.
  EventService& Attribution();
  RemoteConfig& Config();
  Messaging& Messages();
  /// Runs the dependency check off the main thread; `done` gets the answer on the main thread.
  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done);

  MainThreadQueue& MainThread() { return mainThread_; }
  const PlatformSettings& Settings();
  /// Blocks until no service thread has work in hand (transfers, checks, event writes, uploads due
  /// now), so that the next drain delivers everything they posted. Tests and tools, never a frame.
  void Settle();

 private:
  void EnsureStarted();

  MainThreadQueue mainThread_;
  std::optional<PlatformSettings> settings_;
  std::unique_ptr<TaskThread> tasks_;
  std::unique_ptr<RemoteConfig> config_;
  std::unique_ptr<Messaging> messaging_;
  std::unique_ptr<EventService> analytics_;
  std::unique_ptr<EventService> attribution_;
  engine::World* world_;
};

}  // namespace platform
