/*
 * Forwards a scene object's sound requests to the AudioSystem, tagging each voice with the
 * component's id as owner. Only the clip's voice handle is kept, so one-shots are reached through
 * that owner id.
 */
#include "engine/audio/AudioSource.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

void AudioSource::Play() {
  AudioSystem& audio = AudioSystem::Get();
  // The handle stops the clip alone; stopping by owner would cut the one-shots too.
  audio.Stop(voice_);
  voice_ = {};
  if (!clip) return;
  voice_ = audio.Start(*clip, loop, volume, Group(), Id().Key());
}

void AudioSource::Stop() {
  AudioSystem::Get().StopOwner(Id().Key());
  voice_ = {};
}

void AudioSource::Pause() { AudioSystem::Get().SetVoicePaused(voice_, true); }
void AudioSource::UnPause() { AudioSystem::Get().SetVoicePaused(voice_, false); }

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
  AudioSystem::Get().Start(oneShot, false, volume * volumeScale, Group(), Id().Key());
}

void AudioSource::SetVolume(float value) {
  volume = value;
  // Reaches the clip's voice only; one-shots already playing keep the volume they were started
  // with.
  AudioSystem::Get().SetVolume(voice_, value);
}

bool AudioSource::isPlaying() const { return AudioSystem::Get().IsPlaying(voice_); }
float AudioSource::time() const { return AudioSystem::Get().Time(voice_); }

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

int AudioSource::Group() const {
  // Index 0 is the root group.
  if (outputAudioMixerGroup.empty()) return 0;
  const int group = AudioSystem::Get().mixer().FindGroup(outputAudioMixerGroup);
  if (group < 0) {
    Log::Warning("Audio: '" + gameObject().name() + "' plays through unknown mixer group '" + outputAudioMixerGroup + "'");
    return 0;
  }
  return group;
}

}  // namespace engine
