#pragma once
#include <memory>

#include "engine/assets/ComponentFields.h"
#include "engine/assets/Prefab.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

/// A coin placed in the map: the hero's body takes it (coin sound, coins, the coin score, a pooled
/// sparkle, then the coin is destroyed); the magnet circle makes it fly to the hero, who then takes
/// it the same way. Its trigger is on its own object.
class Coin final : public engine::Component {
 public:
  int valueCoin = 1;
  /// Not played by the coin (the audio manager owns the coin sound); kept for the templates.
  std::shared_ptr<const engine::AudioClip> audioQuimoCollectCoin;
  /// Seconds the flight to the magnet takes at most.
  float timeMoveByMagnet = 0.5f;
  std::shared_ptr<const engine::Prefab> effectCoin;

  /// State.
  float time = 0;
  bool flyToPlayer = false;
  /// The magnet circle the coin flies to.
  engine::Ref<engine::GameObject> player;

  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  QR_FIELDS(Coin, valueCoin, audioQuimoCollectCoin, timeMoveByMagnet, effectCoin)

 private:
  void Collect();

  /// Destruction waits for the end of the frame; a second touch before it must not pay again.
  bool collected_ = false;
};
