#pragma once
#include "engine/scene/Component.h"

/// A label that shows the coin balance. It registers itself with GameManager when switched on
/// (RegisterCoinLabel); the most recently registered one is where coin rewards fly to.
class CoinLabel : public engine::Component {
 public:
  /// Shows the current balance; called whenever the balance is written.
  virtual void Redraw() = 0;
};
