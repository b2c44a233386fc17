#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/scene/Component.h"

/// A marker the templates put on some blocks; it has no behaviour.
class SteryBlock final : public engine::Component {
 public:
  QR_FIELDS(SteryBlock)
};
