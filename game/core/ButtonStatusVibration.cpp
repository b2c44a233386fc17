/*
 * Connects the vibration button to the audio manager, which reads and flips the stored switch.
 */
#include "game/core/ButtonStatusVibration.h"

#include "game/core/AudioManager.h"

bool ButtonStatusVibration::GetCurrentStatus() { return AudioManager::Instance()->GetStatusVibration(); }
void ButtonStatusVibration::SetCurrentStatus() { AudioManager::Instance()->SetVibrationOnorOff(); }
