#pragma once
#include "game/core/TypeofGiftForYou.h"

/// A row of the map-start gift table: the gift offered when `level` starts, free or for a video.
struct DataGiftForYou {
  int level = 0;
  TypeofGiftForYou typeGift = TypeofGiftForYou::Grow;
  bool isFree = false;
};
