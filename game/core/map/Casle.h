#pragma once
#include "game/core/map/MapPiece.h"

/// The castle entrance: the hero walking in wins the map (once; its box then goes off).
class Casle final : public MapTrigger {
 public:
  Casle() : MapTrigger({1, 3}) {}

  void OnTriggerEnter2D(engine::Collider2D& other) override;

  QR_FIELDS_EXTEND(Casle, MapTrigger)
};
