#pragma once
#include "game/core/StatusInGame.h"

/// The sound switch (on while the "SOUND" key is absent).
class ButtonStatusSound final : public StatusInGame {
 public:
  bool GetCurrentStatus() override;
  void SetCurrentStatus() override;

  QR_FIELDS_EXTEND(ButtonStatusSound, StatusInGame)
};
