#pragma once

/// The gift offered at the start of a level; NULLGIFT means none.
enum class TypeofGiftForYou : int {
  Grow = 0,
  FireFlower = 1,
  IceFlower = 2,
  Immortal = 3,
  Dino = 4,
  Magnet = 5,
  NULLGIFT = 6,
};
