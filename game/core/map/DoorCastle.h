#pragma once
#include "game/core/map/MapPiece.h"

/// The castle door. Its opening ("OpenDoorCastle") needs an animator the engine can pair with
/// physics in one program; until then the door only marks the way in with its trigger.
class DoorCastle final : public MapTrigger {
 public:
  DoorCastle() : MapTrigger({2, 3}) {}

  QR_FIELDS_EXTEND(DoorCastle, MapTrigger)
};
