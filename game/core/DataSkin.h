#pragma once
#include <string>

#include "game/core/TypeOfSkin.h"

/// A row of the skin catalogue. Rows are in id order: the row at position k has idSkin k.
struct DataSkin {
  int idSkin = 0;
  /// Display name.
  std::string nameSkin;
  /// The skin's name inside the skeleton data sets.
  std::string nameSkinData;
  TypeOfSkin typeOfSkin = TypeOfSkin::Premium;
  /// By kind: the level that unlocks it, its coin price, or the gift-card ad count.
  int levelUnlockOrCoinUnlock = 0;
};
