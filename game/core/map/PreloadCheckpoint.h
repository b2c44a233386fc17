#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/math/Vec.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/map/MapPiece.h"

/// A trigger that loads the next checkpoint section when the hero passes it: it publishes itself on
/// AddPreLoadCheckPoint and switches its trigger off, until a respawn re-arms it (Reset).
class PreloadCheckpoint final : public engine::Component, public PlacedArea {
 public:
  engine::Ref<engine::BoxCollider2D> boxTrigger;
  /// The trigger's size when the template gives it no box (world units).
  engine::Vec2 size{1, 8};

  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  /// Arms the trigger again.
  void Reset();
  void SetPlacedSize(engine::Vec2 placed) override { size = placed; }

  QR_FIELDS(PreloadCheckpoint, boxTrigger, size)
};
