#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/app/World.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

/// Names one playing sound. Stays safe to use after the sound has ended (it then reads as stopped).
struct VoiceHandle {
  std::int32_t index = -1;
  std::uint32_t generation = 0;
  explicit operator bool() const { return index >= 0; }
};

/// The sound of one world: a fixed set of voices on a backend (null until UseBackend), the mixer,
/// a master volume and a pause of everything. Time here is real time: sounds, fades and snapshot
/// transitions ignore the game's time scale. The system keeps the clock of every voice itself, so
/// "is it still playing" is the same on every backend. Voices refresh once per frame, at the end
/// of it; a sound started during a frame starts counting from the next one. Nothing here
/// allocates while sounds come and go. Main thread only.
class AudioSystem final : public WorldService, private FrameSystem {
 public:
  static AudioSystem& Get() { return World::Current().Service<AudioSystem>(); }

  AudioSystem();
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// Replaces the backend (null = the null backend); every sound stops.
  void UseBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }
  AudioMixer& mixer() { return mixer_; }

  /// Global volume 0..1 over everything (0 mutes, as when an ad plays).
  void SetMasterVolume(float volume);
  float masterVolume() const { return master_; }
  /// Pauses or resumes every sound; sounds started while paused wait, paused, for the resume.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }

  /// Starts `clip` on a free voice at `volume` (0..1) through mixer group `group` (-1 = the root).
  /// `owner` groups the voices of one source. When every voice is busy, the once-voice that has
  /// played longest is cut; if all are looping, nothing starts (an empty handle, logged once).
  VoiceHandle Start(const AudioClip& clip, bool loop, float volume, int group, std::uint64_t owner);
  void Stop(VoiceHandle voice);
  void StopOwner(std::uint64_t owner);
  void SetVolume(VoiceHandle voice, float volume);
  void SetVoicePaused(VoiceHandle voice, bool paused);

  bool IsPlaying(VoiceHandle voice) const;
  /// Seconds into the clip (wrapping for a looping voice); 0 when stopped.
  float Time(VoiceHandle voice) const;
  /// The gain the backend was last given for the voice (source volume x mixer x master).
  float Gain(VoiceHandle voice) const;
  const AudioClip* Clip(VoiceHandle voice) const;
  std::size_t activeVoiceCount() const;

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    std::uint64_t owner = 0;
    std::uint64_t startFrame = 0;
    float elapsed = 0;
    float volume = 1;
    float gain = -1;
    int group = -1;
    std::uint32_t generation = 0;
    bool live = false;
    bool loop = false;
    bool paused = false;
  };

  void OnFrame(FramePhase phase) override;
  Voice* Find(VoiceHandle voice);
  const Voice* Find(VoiceHandle voice) const;
  void End(int index);
  float GainOf(const Voice& voice) const;

  World& world_;
  std::unique_ptr<AudioBackend> backend_;
  AudioMixer mixer_;
  std::vector<Voice> voices_;
  float master_ = 1;
  bool paused_ = false;
  bool warnedFull_ = false;
};

}  // namespace engine
