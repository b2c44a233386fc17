#pragma once
#include "game/core/TypeOfGiftSpin.h"

/// A spin milestone: the gift and bonus gift earned once `numberSpin` spins have been made.
struct DataRewardMileStoneSpin {
  int idMileStone = 0;
  TypeOfGiftSpin typeGift = TypeOfGiftSpin::Coin;
  int numberGift = 0;
  TypeOfGiftSpin typeGiftBonus = TypeOfGiftSpin::Coin;
  int numberGiftBonus = 0;
  int numberSpin = 0;
};
