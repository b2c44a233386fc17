#pragma once
#include "engine/scene/Component.h"
#include "game/core/TypeOfGiftSpin.h"
#include "game/core/TypeOfIconCoin.h"

/// The floating "+N" reward label's display, on the root of the reward label template. GameManager
/// spawns it, sets its text and drives its scale and flight on real time.
class RewardLabel : public engine::Component {
 public:
  /// Shows "+" and `numberCoin` with the icon of `typeOfGift` (for coins, of size `type`).
  virtual void SetText(int numberCoin, TypeOfGiftSpin typeOfGift, TypeOfIconCoin type) = 0;
};
