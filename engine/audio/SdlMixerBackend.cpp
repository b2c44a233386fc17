/*
 * Plays voices as SDL2_mixer channels of the same number. MakeSdlMixerBackend runs Open before
 * handing the object out, so the other calls find an open device. Clips are decoded on first use
 * and cached by clip id until the destructor, which undoes just the steps that Open completed.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

/// SDL2_mixer channels are the voices. Each clip is decoded into a chunk on its first play and
/// kept until the backend closes.
class SdlMixerBackend final : public AudioBackend {
 public:
  explicit SdlMixerBackend(int voices) : voices_(voices) {}

  bool Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log::Warning(std::string("Audio: SDL audio unavailable: ") + SDL_GetError());
      return false;
    }
    subsystem_ = true;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
      Log::Warning(std::string("Audio: cannot open the audio device: ") + Mix_GetError());
      return false;
    }
    open_ = true;
    Mix_AllocateChannels(voices_);
    return true;
  }

  ~SdlMixerBackend() override {
    if (open_) {
      // Halts every channel, so none is reading a chunk when it is freed.
      Mix_HaltChannel(-1);
      for (auto& [id, chunk] : chunks_) Mix_FreeChunk(chunk);
      Mix_CloseAudio();
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  const char* name() const override { return "SDL2_mixer"; }
  int voiceCount() const override { return voices_; }

  void Play(int voice, const AudioClip& clip, bool loop, float gain) override {
    Mix_Chunk* chunk = ChunkFor(clip);
    // The sound is skipped, though AudioSystem still counts the voice as live.
    if (chunk == nullptr) return;
    Mix_Volume(voice, Volume(gain));
    Mix_PlayChannel(voice, chunk, loop ? -1 : 0);
  }
  void Stop(int voice) override { Mix_HaltChannel(voice); }
  void SetGain(int voice, float gain) override { Mix_Volume(voice, Volume(gain)); }
  void Pause(int voice) override { Mix_Pause(voice); }
  void Resume(int voice) override { Mix_Resume(voice); }

 private:
  static int Volume(float gain) {
    // Clamps before scaling to the mixer's whole-number range of 0 to 128, so 0.5 gives 64 and 1.7
    // gives 128.
    return static_cast<int>(std::lround(std::fmin(std::fmax(gain, 0.0f), 1.0f) * MIX_MAX_VOLUME));
  }

  Mix_Chunk* ChunkFor(const AudioClip& clip) {
    if (const auto it = chunks_.find(clip.id()); it != chunks_.end()) return it->second;
    const auto& bytes = clip.wavBytes();
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes the loader close the source, on failure too.
    Mix_Chunk* chunk = source != nullptr ? Mix_LoadWAV_RW(source, 1) : nullptr;
    if (chunk == nullptr) Log::Error("Audio: cannot decode '" + clip.name() + "': " + Mix_GetError());
    // A failed decode is stored as null as well, so a broken clip is tried and logged once.
    chunks_.emplace(clip.id(), chunk);
    return chunk;
  }

  int voices_;
  bool subsystem_ = false;
  bool open_ = false;
  std::unordered_map<std::uint64_t, Mix_Chunk*> chunks_;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeSdlMixerBackend(int voices) {
  auto backend = std::make_unique<SdlMixerBackend>(voices);
  // Dropping the backend here runs its destructor, which shuts the audio subsystem if Open had got
  // that far.
  if (!backend->Open()) return nullptr;
  return backend;
}

}  // namespace engine
