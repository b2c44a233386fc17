/*
 * Copies the device identifier to the clipboard on each call, then sets a fixed map and balance if
 * IsCheatDevice accepts the device.
 */
#include "game/core/DeviceIdentifier.h"
#include "game/core/GameManager.h"
#include "game/core/GameSettings.h"

namespace {

constexpr int kCheatMap = 159;
constexpr int kCheatMoney = 89678;

}  // namespace

void GameSettings::CheckCheatDevice() {
  CopyToClipboard(DeviceIdentifier::Get());
  if (!IsCheatDevice()) return;
  manager().SetMap(kCheatMap);
  manager().SetMoney(kCheatMoney);
}
