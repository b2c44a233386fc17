#pragma once
#include "engine/anim/SkeletonAnimation.h"
#include "game/core/map/MapPiece.h"

/// The castle door: opens ("OpenDoorCastle") whenever the hero enters it.
class DoorCastle final : public MapTrigger {
 public:
  engine::Ref<engine::SkeletonAnimation> animator;

  static constexpr const char* kOpenDoorCastle = "OpenDoorCastle";

  DoorCastle() : MapTrigger({2, 3}) {}

  void OnTriggerEnter2D(engine::Collider2D& other) override;

  QR_FIELDS_EXTEND(DoorCastle, MapTrigger, animator)
};
