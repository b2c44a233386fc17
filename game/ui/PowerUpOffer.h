#pragma once
#include <functional>

#include "engine/scene/Component.h"
#include "game/core/TypeofGiftForYou.h"

/// What the panel manager needs of the in-map offer to claim a power-up through a video, on the
/// panel's root: the offer, handed over before the panel shows. `idSkin` is -1 for none, -10 for a
/// heart, else a skin to preview.
class PowerUpOffer : public engine::Component {
 public:
  virtual void SetAction(TypeofGiftForYou typeGift, std::function<void()> callBack, int idSkin) = 0;
};
