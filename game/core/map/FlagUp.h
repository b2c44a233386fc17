#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/scene/Component.h"

/// The flag on the end-of-map pole.
class FlagUp final : public engine::Component {
 public:
  /// The local height the flag rises to.
  float poin = 3;
  /// Seconds the rise takes (game time).
  float time = 1;

  /// Moves the flag up in world y by (poin - its local y) over `time`, ending at local height poin.
  void Flag();

  QR_FIELDS(FlagUp, poin, time)
};
