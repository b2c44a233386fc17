/*
 * Fills the hero's empty clip fields when the component wakes; a clip that is already set stays,
 * and its default is not loaded.
 */
#include "game/core/AudioQuimo.h"

namespace {

void LoadUnlessSet(std::shared_ptr<const engine::AudioClip>& clip, const char* assetPath) {
  if (!clip) clip = engine::AudioClip::Load(assetPath);
}

}  // namespace

void AudioQuimo::Awake() {
  LoadUnlessSet(audioDie, "audio/die");
  LoadUnlessSet(audioJump, "audio/jump");
  LoadUnlessSet(audioHurt, "audio/hurt");
  LoadUnlessSet(audioShoot, "audio/shoot");
  LoadUnlessSet(audioDinoPush, "audio/dino_push");
  LoadUnlessSet(audioGetInPipe, "audio/pipe");
}
