/*
 * Connects the music button to the audio manager, which reads and flips the switch.
 */
#include "game/core/ButtonStatusMusic.h"

#include "game/core/AudioManager.h"

bool ButtonStatusMusic::GetCurrentStatus() { return AudioManager::Instance()->GetStatusMusic(); }
void ButtonStatusMusic::SetCurrentStatus() { AudioManager::Instance()->SetMusicOnorOff(); }
