#include "game/core/map/DoorCastle.h"

void DoorCastle::Awake() { mappiece::EnsureBox(*this, box, size, true); }
