#pragma once

/// What a wheel slot, a spin milestone or a floating reward label gives.
enum class TypeOfGiftSpin : int {
  Coin = 0,
  Grow = 1,
  FireFlower = 2,
  Hearth = 3,
};
