#pragma once
#include <cstdint>

#include "engine/assets/EnumNames.h"

/// What a common enemy is doing (stored as a 32-bit integer).
enum class StateEnemy : std::int32_t {
  Move = 0,      // patrols its home ground between its patrol bounds
  Walk = 1,      // walks on at its speed, ignoring the bounds
  FreeMove = 2,  // walks on after leaving its ground, or a family's fast mode
  Die = 3,       // dying: final
  Special = 4,   // a family's own pause or action
  Ice = 5,       // frozen in an ice block
};
QR_ENUM(StateEnemy, Move, Walk, FreeMove, Die, Special, Ice)
