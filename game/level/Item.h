#pragma once
#include "engine/assets/EnumNames.h"

/// What a block yields. `Null` stands for the game's NULL (a reserved word here).
enum class Item : int {
  Null = 0,
  coin = 1,
  star = 2,
  fireFlower = 3,
  iceFlower = 4,
  big = 5,
  immortal = 6,
  dino = 7,
};
QR_ENUM(Item, Null, coin, star, fireFlower, iceFlower, big, immortal, dino)
