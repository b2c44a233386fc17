#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/math/Vec.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/map/MapPiece.h"

/// The castle entrance: the hero walking in wins the map (once; its box then goes off).
class Casle final : public engine::Component, public PlacedArea {
 public:
  engine::Ref<engine::BoxCollider2D> box;
  engine::Vec2 size{1, 3};

  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void SetPlacedSize(engine::Vec2 placed) override { size = placed; }

  QR_FIELDS(Casle, box, size)
};
