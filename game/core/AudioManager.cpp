/*
 * Sends the game's sounds to a fixed set of audio sources and turns the stored switches into mixer
 * levels. Awake prepares the mixer, fills in the sources and subscribes to the sound channels;
 * Start then applies the stored music and sound switches to that mixer. The two music methods
 * share isFirstGame and isPlayMain, which decide whether a track is started or left running.
 */
#include "game/core/AudioManager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioAssets.h"
#include "engine/audio/AudioMixerData.h"
#include "engine/audio/AudioSystem.h"
#include "engine/assets/Assets.h"
#include "engine/store/Store.h"
#include "game/core/RxManager.h"

namespace {

/// A child source made when no template gave one.
engine::Ref<engine::AudioSource> MakeSource(engine::GameObject& parent, const char* name, const char* clip, bool loop,
                                            const char* group) {
  engine::GameObject& object = engine::GameObject::Create(name, &parent);
  // The object is switched on again only after the fields are set, so the source becomes active
  // with its final playOnAwake, loop and mixer group.
  object.SetActive(false);
  auto& source = object.AddComponent<engine::AudioSource>();
  source.playOnAwake = false;
  source.loop = loop;
  source.outputAudioMixerGroup = group;
  if (clip != nullptr) source.clip = engine::AudioClip::Load(clip);
  object.SetActive(true);
  return engine::Ref<engine::AudioSource>(source);
}

/// A switch flips by its presence key: present (off) -> delete it, absent (on) -> write 1.
bool FlipPresenceKey(const char* key) {
  auto& store = engine::Store::Current();
  const bool wasOff = store.HasKey(key);
  if (wasOff) {
    store.DeleteKey(key);
  } else {
    store.SetInt(key, 1);
  }
  store.Save();
  // This is also the new state: a key that was present meant off, so deleting it returns true for
  // on.
  return wasOff;
}

}  // namespace

void AudioManager::Awake() {
  engine::RegisterAudioAssets();
  engine::AudioSystem& audio = engine::AudioSystem::Get();
  audioMixed = &audio.mixer();
  // A negative index means the mixer has no "Music" parameter yet. Only then is the layout loaded,
  // so a mixer that is already set up keeps its state.
  if (audioMixed->data().FindExposed("Music") < 0) {
    if (auto layout = engine::Assets::Get().Load<engine::AudioMixerData>("audio/MainMixer")) audioMixed->Configure(layout);
  }
  if (!audioSoundMain) audioSoundMain = MakeSource(gameObject(), "audioSoundMain", "audio/music_menu", true, "MusicMenu");
  if (!audioSoundGameplay) {
    audioSoundGameplay = MakeSource(gameObject(), "audioSoundGameplay", "audio/music_gameplay", true, "MusicGameplay");
  }
  // No clip is given here: the effects, hero and coin sources get theirs with each play call.
  if (!audioSound) audioSound = MakeSource(gameObject(), "audioSound", nullptr, false, "Sound");
  if (!audioSourceClick) audioSourceClick = MakeSource(gameObject(), "audioSourceClick", "audio/click", false, "UI");
  if (!audioSourceQuimo) audioSourceQuimo = MakeSource(gameObject(), "audioSourceQuimo", nullptr, false, "Sound");
  if (!audioSourceCoin) audioSourceCoin = MakeSource(gameObject(), "audioSourceCoin", nullptr, false, "Sound");
  if (!audioCollectCoin) audioCollectCoin = engine::AudioClip::Load("audio/coin");
  SubscribeChannels();
}

void AudioManager::SubscribeChannels() {
  // AddTo ties the subscription to this component, because the lambda captures `this` and must not
  // be called after it is gone.
  RxManager::playAudioE.Subscribe([this](const engine::AudioClip* const& clip) { PlayAudioE(clip); }).AddTo(*this);
  RxManager::audioClick.Subscribe([this](const bool&) { PlayClickAudio(); }).AddTo(*this);
}

void AudioManager::Start() {
  const auto& store = engine::Store::Current();
  SetMusic(store.HasKey(KEY_MUSIC) ? 0.0f : 1.0f);
  SetSoundEffect(store.HasKey(KEY_SOUND) ? 0.0f : 1.0f);
}

// isPlayMain starts as true, so without the isFirstGame branch the very first call would take the
// menu track for already playing and start nothing.
void AudioManager::PlayMusicMain() {
  if (isFirstGame) {
    isFirstGame = false;
    if (audioSoundMain) audioSoundMain->Play();
  } else if (!isPlayMain && audioSoundMain) {
    audioSoundMain->Play();
  }
  isPlayMain = true;
}

void AudioManager::PlayMusicGamePlay() {
  if (isFirstGame) {
    isFirstGame = false;
    if (audioSoundGameplay) audioSoundGameplay->Play();
  } else if (isPlayMain && audioSoundGameplay) {
    audioSoundGameplay->Play();
  }
  // Changed even when the source is missing, so the flag tells which track was asked for last, not
  // which one is heard.
  isPlayMain = false;
}

void AudioManager::PlayAudioE(const engine::AudioClip* audioClip) {
  if (!audioSound) return;
  // The source keeps a shared pointer while callers pass a raw one, so Shared() supplies the
  // owning pointer; null clears the clip.
  audioSound->clip = audioClip != nullptr ? audioClip->Shared() : nullptr;
  audioSound->Play();
}

void AudioManager::PlayClickAudio() {
  if (audioSourceClick) audioSourceClick->Play();
}

void AudioManager::PlayAudioClipQuimo(const engine::AudioClip* audioClip) {
  if (!audioSourceQuimo) return;
  audioSourceQuimo->clip = audioClip != nullptr ? audioClip->Shared() : nullptr;
  audioSourceQuimo->Play();
}

void AudioManager::PlayAudioCoin() {
  // The clip is dereferenced for the call, so a missing one has to be caught first.
  if (audioSourceCoin && audioCollectCoin) audioSourceCoin->PlayOneShot(*audioCollectCoin);
}

void AudioManager::SetAudio(std::string_view nameVolum, float volum) {
  // The lower bound keeps log10 away from 0, where it has no finite value. A volume of 0.5 gives
  // about -6 dB.
  if (audioMixed != nullptr) audioMixed->SetFloat(nameVolum, 20.0f * std::log10(std::clamp(volum, 0.001f, 1.0f)));
}

bool AudioManager::GetStatusMusic() const { return !engine::Store::Current().HasKey(KEY_MUSIC); }
bool AudioManager::GetStatusSound() const { return !engine::Store::Current().HasKey(KEY_SOUND); }
bool AudioManager::GetStatusVibration() const { return !engine::Store::Current().HasKey(KEY_VIBRATION); }

void AudioManager::SetMusicOnorOff() { SetMusic(FlipPresenceKey(KEY_MUSIC) ? 1.0f : 0.0f); }
void AudioManager::SetSoundOnorOff() { SetSoundEffect(FlipPresenceKey(KEY_SOUND) ? 1.0f : 0.0f); }
// Vibration has no mixer level, so only its key changes.
void AudioManager::SetVibrationOnorOff() { FlipPresenceKey(KEY_VIBRATION); }
