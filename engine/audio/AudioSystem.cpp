/*
 * Runs a fixed table of voices whose indexes are also the backend's voice numbers. Start fills a
 * slot and hands out its index and generation; End frees the slot and raises the generation, so
 * Find turns down a handle to the sound just ended. OnFrame advances the mixer first, then each
 * live voice's clock, ends once-voices that have run out and passes changed gains to the backend.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"

namespace engine {

AudioSystem::AudioSystem() : world_(World::Current()) {
  UseBackend(nullptr);
  world_.AddSystem(*this, FramePhase::EndOfFrame);
}

AudioSystem::~AudioSystem() {
  world_.RemoveSystem(*this);
  for (std::size_t i = 0; i < voices_.size(); ++i) End(static_cast<int>(i));
}

void AudioSystem::UseBackend(std::unique_ptr<AudioBackend> backend) {
  // Voices end while the old backend is still in place to stop them; only then is the table sized
  // for the new one.
  for (std::size_t i = 0; i < voices_.size(); ++i) End(static_cast<int>(i));
  backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
  voices_.assign(static_cast<std::size_t>(std::max(1, backend_->voiceCount())), Voice{});
}

void AudioSystem::SetMasterVolume(float volume) { master_ = std::clamp(volume, 0.0f, 1.0f); }

void AudioSystem::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    const Voice& v = voices_[i];
    // A voice paused on its own is already held in the backend and must stay held when the whole
    // system resumes.
    if (!v.live || v.paused) continue;
    if (paused) {
      backend_->Pause(static_cast<int>(i));
    } else {
      backend_->Resume(static_cast<int>(i));
    }
  }
}

VoiceHandle AudioSystem::Start(const AudioClip& clip, bool loop, float volume, int group, std::uint64_t owner) {
  int chosen = -1;
  for (std::size_t i = 0; i < voices_.size() && chosen < 0; ++i) {
    if (!voices_[i].live) chosen = static_cast<int>(i);
  }
  if (chosen < 0) {
    float longest = -1;
    for (std::size_t i = 0; i < voices_.size(); ++i) {
      // With once-voices at 0.4, 1.2 and 1.2 seconds the first at 1.2 is cut, since only a
      // strictly longer time replaces the choice.
      if (!voices_[i].loop && voices_[i].elapsed > longest) {
        longest = voices_[i].elapsed;
        chosen = static_cast<int>(i);
      }
    }
    if (chosen < 0) {
      if (!warnedFull_) Log::Warning("Audio: every voice is looping; '" + clip.name() + "' is not played");
      warnedFull_ = true;
      return {};
    }
    End(chosen);
  }
  Voice& v = voices_[chosen];
  v.clip = clip.Shared();
  v.owner = owner;
  v.startFrame = world_.clock().frameCount;
  v.elapsed = 0;
  v.volume = std::clamp(volume, 0.0f, 1.0f);
  // An index outside the present layout falls back to the root, so the gain computed below stays
  // within the groups.
  v.group = group >= 0 && group < static_cast<int>(mixer_.data().groups().size()) ? group : 0;
  v.live = true;
  v.loop = loop;
  v.paused = false;
  v.gain = GainOf(v);
  backend_->Play(chosen, clip, loop, v.gain);
  // The backend has just started the sound, so a system-wide pause has to be applied to it
  // separately.
  if (paused_) backend_->Pause(chosen);
  return {chosen, v.generation};
}

void AudioSystem::Stop(VoiceHandle voice) {
  if (Find(voice) != nullptr) End(voice.index);
}

void AudioSystem::StopOwner(std::uint64_t owner) {
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    if (voices_[i].live && voices_[i].owner == owner) End(static_cast<int>(i));
  }
}

void AudioSystem::SetVolume(VoiceHandle voice, float volume) {
  // Only stored here; OnFrame works out the new gain and sends it.
  if (Voice* v = Find(voice)) v->volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSystem::SetVoicePaused(VoiceHandle voice, bool paused) {
  Voice* v = Find(voice);
  if (v == nullptr || v->paused == paused) return;
  v->paused = paused;
  // The backend already holds the voice during a system-wide pause; the flag decides whether
  // SetPaused resumes it later.
  if (paused_) return;
  if (paused) {
    backend_->Pause(voice.index);
  } else {
    backend_->Resume(voice.index);
  }
}

bool AudioSystem::IsPlaying(VoiceHandle voice) const {
  const Voice* v = Find(voice);
  return v != nullptr && !v->paused;
}

float AudioSystem::Time(VoiceHandle voice) const {
  const Voice* v = Find(voice);
  if (v == nullptr) return 0;
  const float length = v->clip->length();
  // A 2.5 second loop at 6 seconds reads 1.0. The length test keeps an empty clip away from fmod,
  // where a zero divisor gives NaN.
  return v->loop && length > 0 ? std::fmod(v->elapsed, length) : std::min(v->elapsed, length);
}

float AudioSystem::Gain(VoiceHandle voice) const {
  const Voice* v = Find(voice);
  return v != nullptr ? v->gain : 0.0f;
}

const AudioClip* AudioSystem::Clip(VoiceHandle voice) const {
  const Voice* v = Find(voice);
  return v != nullptr ? v->clip.get() : nullptr;
}

std::size_t AudioSystem::activeVoiceCount() const {
  return static_cast<std::size_t>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.live; }));
}

void AudioSystem::OnFrame(FramePhase) {
  const float delta = world_.clock().unscaledDeltaTime;
  mixer_.Update(delta);
  const std::uint64_t frame = world_.clock().frameCount;
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    Voice& v = voices_[i];
    if (!v.live) continue;
    // A sound started in frame 10 first counts time in frame 11.
    if (!paused_ && !v.paused && v.startFrame != frame) v.elapsed += delta;
    if (!v.loop && v.elapsed >= v.clip->length()) {
      End(static_cast<int>(i));
      continue;
    }
    const float gain = GainOf(v);
    // Mixer, volume and master changes reach the backend here, for paused voices too; an unchanged
    // gain costs no call.
    if (gain != v.gain) {
      v.gain = gain;
      backend_->SetGain(static_cast<int>(i), gain);
    }
  }
}

AudioSystem::Voice* AudioSystem::Find(VoiceHandle voice) {
  if (voice.index < 0 || static_cast<std::size_t>(voice.index) >= voices_.size()) return nullptr;
  Voice& v = voices_[voice.index];
  return v.live && v.generation == voice.generation ? &v : nullptr;
}

const AudioSystem::Voice* AudioSystem::Find(VoiceHandle voice) const {
  return const_cast<AudioSystem*>(this)->Find(voice);
}

void AudioSystem::End(int index) {
  Voice& v = voices_[index];
  if (!v.live) return;
  if (backend_) backend_->Stop(index);
  v.live = false;
  v.clip.reset();
  ++v.generation;
}

float AudioSystem::GainOf(const Voice& voice) const { return voice.volume * mixer_.GroupGain(voice.group) * master_; }

}  // namespace engine
