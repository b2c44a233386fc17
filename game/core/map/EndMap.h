#pragma once
#include <cstddef>

#include "game/core/map/FlagUp.h"
#include "game/core/map/MapPiece.h"

namespace engine {
class AudioClip;
}

/// The flag pole at the end of a map. The hero's first touch starts his win run towards this
/// object's fourth child (child index 3), raises the flag and awards FinishGame; then its box goes
/// off, so the award comes once.
class EndMap final : public MapTrigger {
 public:
  engine::Ref<FlagUp> flag;
  /// Published on playAudioE when set.
  engine::AudioClip* audioFlag = nullptr;

  static constexpr std::size_t kRunToChild = 3;

  EndMap() : MapTrigger({1, 10}) {}

  void OnTriggerEnter2D(engine::Collider2D& other) override;

  QR_FIELDS_EXTEND(EndMap, MapTrigger, flag)
};
