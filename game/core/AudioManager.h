#pragma once
#include <memory>
#include <string_view>

#include "engine/assets/ComponentFields.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Ref.h"
#include "game/core/SingletonDontDestroy.h"

/// Plays the two music tracks, the sound effects, the hero's sounds, the coin and the click, and
/// applies the player's music, sound and vibration switches. A switch is off while its store key
/// exists. Sources a template does not give are made as children on Awake, with the game's own
/// clips; the mixer is the world's, set up from "audio/MainMixer".
class AudioManager final : public SingletonDontDestroy<AudioManager> {
 public:
  static constexpr const char* KEY_MUSIC = "MUSIC";
  static constexpr const char* KEY_SOUND = "SOUND";
  static constexpr const char* KEY_VIBRATION = "VIBRATION";

  engine::AudioMixer* audioMixed = nullptr;
  engine::Ref<engine::AudioSource> audioSoundMain;
  engine::Ref<engine::AudioSource> audioSoundGameplay;
  engine::Ref<engine::AudioSource> audioSound;
  engine::Ref<engine::AudioSource> audioSourceClick;
  engine::Ref<engine::AudioSource> audioSourceQuimo;
  engine::Ref<engine::AudioSource> audioSourceCoin;
  std::shared_ptr<const engine::AudioClip> audioCollectCoin;
  bool isFirstGame = true;
  bool isPlayMain = true;

  void Awake() override;
  void Start() override;

  /// Make the menu (or gameplay) music the current track; its source restarts only when the
  /// current track changes (or on the very first call).
  void PlayMusicMain();
  void PlayMusicGamePlay();
  /// Puts the clip on the effects source and plays it from the start, cutting the previous effect.
  void PlayAudioE(const engine::AudioClip* audioClip);
  void PlayClickAudio();
  /// The hero's own source: jump, shot, shrink, death, pipe, and the dino's jump and spit.
  void PlayAudioClipQuimo(const engine::AudioClip* audioClip);
  /// An overlapping one-shot, so quick coins do not cut each other.
  void PlayAudioCoin();

  void SetMusic(float volum) { SetAudio("Music", volum); }
  void SetSoundEffect(float volum) { SetAudio("Sound", volum); }
  /// Sets the mixer parameter to 20 * log10(clamp(volum, 0.001, 1)) dB: 0 dB at 1, -60 dB at 0.
  void SetAudio(std::string_view nameVolum, float volum);

  bool GetStatusMusic() const;
  bool GetStatusSound() const;
  bool GetStatusVibration() const;
  void SetMusicOnorOff();
  void SetSoundOnorOff();
  void SetVibrationOnorOff();

  QR_FIELDS(AudioManager, audioSoundMain, audioSoundGameplay, audioSound, audioSourceClick, audioSourceQuimo,
            audioSourceCoin, audioCollectCoin)

 private:
  void SubscribeChannels();
};
