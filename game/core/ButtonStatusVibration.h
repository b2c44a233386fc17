#pragma once
#include "game/core/StatusInGame.h"

/// The vibration switch (on while the "VIBRATION" key is absent).
class ButtonStatusVibration final : public StatusInGame {
 public:
  bool GetCurrentStatus() override;
  void SetCurrentStatus() override;

  QR_FIELDS_EXTEND(ButtonStatusVibration, StatusInGame)
};
