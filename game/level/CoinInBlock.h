#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/level/Coin.h"

/// The coin a block releases (pooled): it pops up out of the block and is credited when it lands
/// at the top of its jump, then returns to the pool. The block already spawned the score.
class CoinInBlock final : public engine::Component {
 public:
  /// Seconds of the pop.
  float timeMove = 0.45f;
  /// World units it rises.
  float yUp = 2;
  /// Its value and sparkle.
  engine::Ref<Coin> coin;

  void OnEnable() override;

  QR_FIELDS(CoinInBlock, timeMove, yUp, coin)

 private:
  void Credit();
};
