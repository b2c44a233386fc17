#pragma once
#include <memory>

#include "engine/assets/ComponentFields.h"
#include "engine/assets/Prefab.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

/// A star of the map (three per map): the hero's body takes it (sound, the star count, the star
/// score, a pooled sparkle), then it is destroyed.
class Star final : public engine::Component {
 public:
  std::shared_ptr<const engine::AudioClip> audioQuimoCollectStar;
  std::shared_ptr<const engine::Prefab> effectStar;

  void OnEnable() override { collected_ = false; }
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  QR_FIELDS(Star, audioQuimoCollectStar, effectStar)

 private:
  bool collected_ = false;
};
