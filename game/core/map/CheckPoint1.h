#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/math/Vec.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/core/map/MapPiece.h"

namespace engine {
class AudioClip;
}

/// A checkpoint post. The first touch by the hero opens it, records it with the map (the hero
/// respawns at `pointSpawn` from then on), plays its sound, awards FinishCheckpoint and switches
/// its trigger off: it counts once per run. Its label reads factorMeter x (its place among its
/// siblings + 1) followed by "M".
class CheckPoint1 final : public engine::Component, public PlacedArea {
 public:
  /// Where the hero respawns; this object itself when the template names none.
  engine::Ref<engine::GameObject> pointSpawn;
  engine::Ref<engine::BoxCollider2D> boxTrigger;
  engine::Ref<engine::TextRenderer> textInCheckpoint;
  int factorMeter = 50;
  /// Published on playAudioE when reached (none until the audio room provides clips).
  engine::AudioClip* audioCheckIn = nullptr;
  /// The trigger's size when the template gives it no box (world units).
  engine::Vec2 size{1, 4};

  void Awake() override;
  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void SetPlacedSize(engine::Vec2 placed) override { size = placed; }

  engine::Vec3 SpawnPosition() const {
    return (pointSpawn ? pointSpawn->transform() : gameObject().transform()).position();
  }

  QR_FIELDS(CheckPoint1, pointSpawn, boxTrigger, textInCheckpoint, factorMeter, size)
};
