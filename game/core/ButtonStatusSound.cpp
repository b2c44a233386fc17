/*
 * Connects the sound button to the audio manager, which reads and flips the switch.
 */
#include "game/core/ButtonStatusSound.h"

#include "game/core/AudioManager.h"

bool ButtonStatusSound::GetCurrentStatus() { return AudioManager::Instance()->GetStatusSound(); }
void ButtonStatusSound::SetCurrentStatus() { AudioManager::Instance()->SetSoundOnorOff(); }
