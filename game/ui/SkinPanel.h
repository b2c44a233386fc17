#pragma once
#include "engine/scene/Component.h"

/// What the panel manager needs of a panel about one skin (the skin won with a map, the new-skin
/// notice), on the panel's root: the skin, handed over before the panel shows.
class SkinPanel : public engine::Component {
 public:
  virtual void SetIdSkin(int idSkin) = 0;
};
