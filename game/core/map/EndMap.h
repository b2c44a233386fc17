#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/math/Vec.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/map/FlagUp.h"
#include "game/core/map/MapPiece.h"

namespace engine {
class AudioClip;
}

/// The flag pole at the end of a map. The hero's first touch starts his win run towards this
/// object's fourth child (child index 3), raises the flag and awards FinishGame; then its box goes
/// off, so the award comes once.
class EndMap final : public engine::Component, public PlacedArea {
 public:
  engine::Ref<FlagUp> flag;
  /// Published on playAudioE when set.
  engine::AudioClip* audioFlag = nullptr;
  engine::Ref<engine::BoxCollider2D> box;
  /// The box's size when the template gives it none (world units).
  engine::Vec2 size{1, 10};

  static constexpr std::size_t kRunToChild = 3;

  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void SetPlacedSize(engine::Vec2 placed) override { size = placed; }

  QR_FIELDS(EndMap, flag, box, size)
};
