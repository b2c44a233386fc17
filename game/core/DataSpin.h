#pragma once
#include "game/core/TypeOfGiftSpin.h"

/// A slot of the spin wheel; `rate` is its weight among the slots.
struct DataSpin {
  TypeOfGiftSpin typeOfGiftSpin = TypeOfGiftSpin::Coin;
  int numberGift = 0;
  int rate = 0;
};
