#pragma once
#include <functional>

#include "engine/scene/Component.h"

/// What the panel manager needs of the rate prompt, on the prompt panel's root: the action the
/// prompt runs when it closes, whatever the player chose.
class RatePrompt : public engine::Component {
 public:
  std::function<void()> closeRate;
};
