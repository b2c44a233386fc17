#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "game/core/RxManager.h"

/// Publishes a sound effect on the one-shot channel; a clip the template leaves unset plays nothing.
inline void PlayOneShot(const std::shared_ptr<const engine::AudioClip>& clip) {
  if (clip) RxManager::playAudioE.OnNext(clip.get());
}
