#pragma once
#include <functional>

#include "engine/scene/Component.h"
#include "game/core/DataGiftForYou.h"

/// What the panel manager needs of the gift offered at map start, on the panel's root: the gift
/// entry, handed over before the panel shows, and what to run when the player declines it (the
/// stocked power-ups drop then).
class GiftOffer : public engine::Component {
 public:
  virtual void SetGift(const DataGiftForYou& data, std::function<void()> decline) = 0;
};
