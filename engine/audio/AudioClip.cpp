/*
 * Checks a WAV file held in memory and wraps it as an immutable clip. FromWav walks the chunks,
 * collects the format and the sample size, and validates them before creating the clip, which
 * takes over the whole file's bytes.
 */
#include "engine/audio/AudioClip.h"

#include <atomic>
#include <cstring>

#include "engine/audio/AudioAssets.h"
#include "engine/assets/Assets.h"

namespace engine {
namespace {

// Assembled byte by byte as little-endian, so neither alignment nor the host's byte order matters.
// The cast keeps a top byte of 128 or more from shifting into the sign bit of an int.
std::uint32_t Read32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24); }
std::uint16_t Read16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

std::atomic<std::uint64_t> gNextClipId{1};

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::FromWav(std::string name, std::vector<std::uint8_t> bytes, std::string& error) {
  const std::uint8_t* data = bytes.data();
  if (bytes.size() < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
    error = "not a WAV file";
    return nullptr;
  }
  bool haveFormat = false;
  int channels = 0, rate = 0, bits = 0;
  std::uint32_t dataBytes = 0;
  bool haveData = false;
  // Chunks: "fmt " and "data" are needed, anything else (lists, facts) is skipped.
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::uint32_t size = Read32(data + at + 4);
    const std::size_t body = at + 8;
    // Compared by subtraction, which the loop condition keeps from going below zero; a sum could
    // wrap where size_t has 32 bits.
    if (size > bytes.size() - body) {
      error = "chunk runs past the end of the file";
      return nullptr;
    }
    if (std::memcmp(data + at, "fmt ", 4) == 0 && size >= 16) {
      if (Read16(data + body) != 1) {
        error = "not PCM (format " + std::to_string(Read16(data + body)) + ")";
        return nullptr;
      }
      channels = Read16(data + body + 2);
      rate = static_cast<int>(Read32(data + body + 4));
      bits = Read16(data + body + 14);
      haveFormat = true;
    } else if (std::memcmp(data + at, "data", 4) == 0) {
      dataBytes = size;
      haveData = true;
    }
    // Chunks start at even offsets, so an odd size is followed by a pad byte: after a body at 20
    // of size 5, the next chunk is at 26.
    at = body + size + (size & 1);
  }
  if (!haveFormat || !haveData) {
    error = "no fmt or data chunk";
    return nullptr;
  }
  if (bits != 16 || (channels != 1 && channels != 2) || rate < 8000 || rate > 192000) {
    error = "expected 16-bit mono or stereo at 8000..192000 Hz, got " + std::to_string(bits) + "-bit, " +
            std::to_string(channels) + " channels, " + std::to_string(rate) + " Hz";
    return nullptr;
  }
  auto clip = std::shared_ptr<AudioClip>(new AudioClip());
  clip->name_ = std::move(name);
  clip->sampleRate_ = rate;
  clip->channels_ = channels;
  // A frame is 2 bytes per channel, and a trailing partial frame is not counted: 10 stereo bytes
  // give 2 frames.
  clip->frames_ = dataBytes / static_cast<std::uint32_t>(2 * channels);
  clip->bytes_ = std::move(bytes);
  clip->id_ = gNextClipId++;
  return clip;
}

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view assetPath) {
  // The loader has to be registered before a clip is requested.
  RegisterAudioAssets();
  return Assets::Get().Load<AudioClip>(assetPath);
}

}  // namespace engine
