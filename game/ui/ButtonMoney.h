#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/gui/Label.h"
#include "engine/scene/Ref.h"
#include "game/core/CoinLabel.h"

/// A coin counter: "Coin\n" and the balance on the HUD (isInGame), the balance alone elsewhere.
/// While switched on it is registered with GameManager, which has it redraw at every balance
/// change; the one switched on last is where coin rewards fly to.
class ButtonMoney final : public CoinLabel {
 public:
  engine::Ref<engine::Label> text;
  bool isInGame = false;

  void Redraw() override;

  void OnEnable() override;
  void OnDisable() override;

  QR_FIELDS(ButtonMoney, text, isInGame)
};
