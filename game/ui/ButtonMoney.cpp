#include "game/ui/ButtonMoney.h"

#include <string>

#include "game/core/GameManager.h"

void ButtonMoney::Redraw() {
  if (!text || !GameManager::HasInstance()) return;
  const std::string balance = std::to_string(GameManager::Instance()->GetMoneyCurrent());
  text->text = isInGame ? "Coin\n" + balance : balance;
}

void ButtonMoney::OnEnable() {
  GameManager* manager = GameManager::Instance();
  if (manager == nullptr) return;
  Redraw();
  manager->RegisterCoinLabel(*this);
}

void ButtonMoney::OnDisable() {
  // At the end of the run the manager may be gone already.
  if (GameManager::HasInstance()) GameManager::Instance()->UnregisterCoinLabel(*this);
}
