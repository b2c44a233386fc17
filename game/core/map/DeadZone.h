#pragma once
#include "game/core/map/MapPiece.h"

/// An area that kills the hero at once whatever his state, such as the space under a pit: a
/// trigger box on its object's layer (23 in its template), which the hero's damage trigger answers.
class DeadZone final : public MapTrigger {
 public:
  DeadZone() : MapTrigger({4, 2}) {}

  QR_FIELDS_EXTEND(DeadZone, MapTrigger)
};
