#pragma once
#include "game/core/StatusInGame.h"

/// The music switch (on while the "MUSIC" key is absent).
class ButtonStatusMusic final : public StatusInGame {
 public:
  bool GetCurrentStatus() override;
  void SetCurrentStatus() override;

  QR_FIELDS_EXTEND(ButtonStatusMusic, StatusInGame)
};
