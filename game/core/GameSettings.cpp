/*
 * Applies the DEVICE_CHEAT list to this device's identifier, which decides whether the start hook
 * switches the reporter object on, and marks a version check as due on waking.
 */
#include "game/core/GameSettings.h"

#include "game/core/DeviceIdentifier.h"
#include "game/core/GameManager.h"

std::string GameSettings::DefaultDeviceCheat() { return kDevelopmentRun ? DeviceIdentifier::Get() : std::string(); }

GameManager& GameSettings::manager() { return static_cast<GameManager&>(*this); }

void GameSettings::OnManagerAwake() { _checkUpdate = true; }

void GameSettings::OnManagerStart() {
  if (reporter && IsCheatDevice()) reporter->SetActive(true);
}

bool GameSettings::IsCheatDevice() { return DEVICE_CHEAT.Contains(DeviceIdentifier::Get()); }
