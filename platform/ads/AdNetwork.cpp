/*
 * Joins the two SDKs and the stage to the world's frame loop, all reading one settings_ object by
 * reference. Configure assigns into that object, so those references stay valid.
 */
#include "platform/ads/AdNetwork.h"

#include <utility>

namespace platform {

AdNetwork::AdNetwork()
    : world_(engine::World::Current()),
      settings_(AdNetworkSettings::FromEnvironment()),
      stage_(world_, settings_),
      mediation_(stage_, settings_),
      appOpen_(stage_, settings_) {
  world_.AddSystem(*this, engine::FramePhase::Input);
}

AdNetwork::~AdNetwork() {
  world_.RemoveSystem(*this);
}

void AdNetwork::Configure(AdNetworkSettings settings) {
  settings_ = std::move(settings);
  mediation_.Reseed();
  appOpen_.Reseed();
}

void AdNetwork::OnFrame(engine::FramePhase) {
  const float delta = world_.clock().unscaledDeltaTime;
  // The stage steps last, so an ad presented from an SDK callback appears in the same frame.
  mediation_.Step(delta);
  appOpen_.Step(delta);
  stage_.Step(delta);
}

}  // namespace platform
