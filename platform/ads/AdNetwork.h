#pragma once
#include "engine/app/World.h"
#include "platform/ads/AdNetworkSettings.h"
#include "platform/ads/AdStage.h"
#include "platform/ads/AppOpenSdk.h"
#include "platform/ads/MediationSdk.h"

namespace platform {

/// The test ad network of one world: its settings, the screen space its ads share, the mediation
/// SDK and the app-open SDK. Made on first use and gone with the world. It steps at the Input phase
/// of every frame on the frame's real (unscaled) delta, so load answers, reports and ad timers run
/// on real time, on the main thread, at a frame's start. Main thread only.
class AdNetwork final : public engine::WorldService, private engine::FrameSystem {
 public:
  /// The network of the current world.
  static AdNetwork& Current() { return engine::World::Current().Service<AdNetwork>(); }

  /// Starts with AdNetworkSettings::FromEnvironment().
  AdNetwork();
  ~AdNetwork() override;

  /// Replaces the settings; later loads, shows and timers follow them, and the random source
  /// restarts from their seed.
  void Configure(AdNetworkSettings settings);
  /// Live settings: a change applies to the next answer.
  AdNetworkSettings& settings() { return settings_; }

  AdStage& Stage() { return stage_; }
  MediationSdk& Mediation() { return mediation_; }
  AppOpenSdk& AppOpen() { return appOpen_; }

 private:
  void OnFrame(engine::FramePhase phase) override;

  engine::World& world_;
  AdNetworkSettings settings_;
  AdStage stage_;
  MediationSdk mediation_;
  AppOpenSdk appOpen_;
};

}  // namespace platform
