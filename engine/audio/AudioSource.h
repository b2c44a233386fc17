#pragma once
#include <memory>
#include <string>

#include "engine/assets/ComponentFields.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Component.h"

namespace engine {

/// Plays sounds from a scene object through a mixer group.
///  - Play starts `clip` from its beginning, cutting what this source was playing (not its
///    one-shots); PlayOneShot plays another voice on top, so quick repeats never cut each other.
///  - With `playOnAwake`, switching the source on plays it and switching it off stops it: a
///    looping source on an object that is enabled and disabled starts and stops with it.
///  - Stop ends the clip and every one-shot of this source; Pause / UnPause hold the clip.
/// Sounds keep real time. Tuning values take effect at the next Play (volume at once).
class AudioSource : public Component {
 public:
  std::shared_ptr<const AudioClip> clip;
  float volume = 1;
  bool loop = false;
  bool playOnAwake = true;
  /// Mixer group the sound goes through ("Music", "Sound"); empty or unknown = the root group.
  std::string outputAudioMixerGroup;

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1);
  void SetVolume(float value);

  /// The clip (not a one-shot) is sounding.
  bool isPlaying() const;
  /// Seconds into the clip.
  float time() const;
  /// The voice of the clip, for inspection.
  VoiceHandle voice() const { return voice_; }

  void OnEnable() override;
  void OnDisable() override;

  QR_FIELDS(AudioSource, clip, volume, loop, playOnAwake, outputAudioMixerGroup)

 private:
  int Group() const;

  VoiceHandle voice_;
};

}  // namespace engine
