#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/math/Vec.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/map/MapPiece.h"

/// The castle door. Opening it ("OpenDoorCastle") waits for an animator the engine can pair with
/// physics in one program; until then the door only marks the way in.
class DoorCastle final : public engine::Component, public PlacedArea {
 public:
  engine::Ref<engine::BoxCollider2D> box;
  engine::Vec2 size{2, 3};

  void Awake() override;
  void SetPlacedSize(engine::Vec2 placed) override { size = placed; }

  QR_FIELDS(DoorCastle, box, size)
};
