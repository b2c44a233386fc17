#pragma once
#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "game/player/PlayerServices.h"

/// The managers as the hero's tests see them: delayed calls run on a host object of their own,
/// hearts are a plain counter, shots are paid through the real coin economy, and every request to
/// the session, camera, panels and audio is recorded. Installed for the test's world only.
class FakePlayerServices final : public PlayerServices {
 public:
  FakePlayerServices();
  ~FakePlayerServices() override;

  void DelayByTime(float delay, Action callback, engine::GameObject& target) override;
  void DelayOneframe(Action callback) override;
  void OnPlatform() override { ++onPlatform; }
  void UnTargetCamera(bool follow) override { cameraFollows = follow; }
  void ShakeCameraType1() override { ++shakes; }
  int GetHearthOwn() override { return hearts; }
  void SetHearthOwn(int delta) override { hearts += delta; }
  void PlayerReSpawn() override;
  bool IsInFirstCheckpointSection() override { return firstSection; }
  void SetActiveInvisiblePanel(bool active) override { overlay = active; }
  void OfferRevive() override { ++revives; }
  void PlayAudioClipQuimo(const engine::AudioClip* clip) override { sounds.push_back(clip); }
  int TakeSkinForMapLoad() override { return skinForMapLoad; }
  void ChangeSkinAnimation(int idSkin, engine::SkeletonAnimation&) override { skinsApplied.push_back(idSkin); }

  int hearts = 0;
  bool firstSection = true;
  bool overlay = false;
  bool cameraFollows = true;
  int onPlatform = 0;
  int shakes = 0;
  int respawns = 0;
  int revives = 0;
  int skinForMapLoad = 0;
  std::vector<int> skinsApplied;
  std::vector<const engine::AudioClip*> sounds;
  /// Runs at each respawn (a test puts the hero back as the session would).
  std::function<void()> onRespawn;

 private:
  engine::GameObject* host_ = nullptr;
};
