#pragma once
#include "engine/anim/SkeletonAnimation.h"
#include "engine/math/Vec.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/core/map/MapPiece.h"

namespace engine {
class AudioClip;
}

/// A checkpoint post. The first touch by the hero opens it, records it with the map (the hero respawns at
/// `pointSpawn` from then on), plays its sound, awards FinishCheckpoint and switches its trigger
/// off: it counts once per run. Its label reads factorMeter x (its place among its siblings + 1)
/// followed by "M".
class CheckPoint1 final : public MapTrigger {
 public:
  /// Where the hero respawns; this object itself when the template names none.
  engine::Ref<engine::GameObject> pointSpawn;
  engine::Ref<engine::TextRenderer> textInCheckpoint;
  int factorMeter = 50;
  /// Published on playAudioE when reached (none until the audio room provides clips).
  engine::AudioClip* audioCheckIn = nullptr;
  /// Plays "CheckPointOpen" once when reached.
  engine::Ref<engine::SkeletonAnimation> anim;

  CheckPoint1() : MapTrigger({1, 4}) {}

  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  engine::Vec3 SpawnPosition() const {
    return (pointSpawn ? pointSpawn->transform() : gameObject().transform()).position();
  }

  QR_FIELDS_EXTEND(CheckPoint1, MapTrigger, pointSpawn, textInCheckpoint, factorMeter, anim)
};
