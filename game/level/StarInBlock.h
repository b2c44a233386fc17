#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/scene/Component.h"

/// The star a block releases: it rises out of the block and waits there; its Star takes it.
class StarInBlock final : public engine::Component {
 public:
  float timeMove = 0.6f;
  float yUp = 1;

  void OnEnable() override;

  QR_FIELDS(StarInBlock, timeMove, yUp)
};
