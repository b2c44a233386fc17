#pragma once

/// How a skin is obtained. Premium and UnlockByMoney skins are owned by every player from the start.
enum class TypeOfSkin : int {
  Premium = 0,
  UnlockByLevel = 1,
  UnlockByCoin = 2,
  UnlockByMoney = 3,
  UnlockByGiftCard = 4,
};
