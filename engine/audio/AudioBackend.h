#pragma once
#include <memory>

namespace engine {

class AudioClip;

/// Where sound comes out: SDL2_mixer on a real device, or nothing (headless runs and tests). The
/// audio system decides what plays, on which voice and how loud, and keeps time itself; a backend
/// only mirrors those decisions. Voices are numbered 0..voiceCount()-1. Main thread only.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  virtual const char* name() const = 0;
  virtual int voiceCount() const = 0;
  /// Starts `clip` from its beginning on `voice` (cutting what it played), looping or once, at
  /// `gain` (0..1, linear).
  virtual void Play(int voice, const AudioClip& clip, bool loop, float gain) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetGain(int voice, float gain) = 0;
  virtual void Pause(int voice) = 0;
  virtual void Resume(int voice) = 0;
};

/// Plays nothing; every call is accepted.
class NullAudioBackend final : public AudioBackend {
 public:
  explicit NullAudioBackend(int voices = 32) : voices_(voices) {}
  const char* name() const override { return "null"; }
  int voiceCount() const override { return voices_; }
  void Play(int, const AudioClip&, bool, float) override {}
  void Stop(int) override {}
  void SetGain(int, float) override {}
  void Pause(int) override {}
  void Resume(int) override {}

 private:
  int voices_;
};

/// Opens the default audio device through SDL2_mixer (44.1 kHz stereo, `voices` channels). Returns
/// nullptr after logging why when there is no usable device.
std::unique_ptr<AudioBackend> MakeSdlMixerBackend(int voices = 32);

}  // namespace engine
