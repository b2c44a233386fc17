/*
 * Builds silent WAV files in memory and parses them into clips, so tests can have a clip of a
 * chosen length without any asset on disk.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace audiotest {

/// The bytes of a 16-bit PCM WAV file of `seconds` of silence.
inline std::vector<std::uint8_t> WavBytes(float seconds, int rate = 8000, int channels = 1, int bits = 16) {
  const auto frames = static_cast<std::uint32_t>(seconds * static_cast<float>(rate));
  const std::uint32_t data = frames * static_cast<std::uint32_t>(channels * bits / 8);
  std::vector<std::uint8_t> out;
  const auto put = [&](std::uint32_t v, int bytes) {
    // WAV numbers are little-endian: the lowest byte goes out first.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  const auto text = [&](const char* s) { out.insert(out.end(), s, s + 4); };
  text("RIFF");
  // The RIFF size leaves out its own 8-byte start: 44 header bytes less 8 is 36. One default
  // second has 16000 data bytes, so 16036 is written.
  put(36 + data, 4);
  text("WAVE");
  text("fmt ");
  put(16, 4);
  put(1, 2);
  put(static_cast<std::uint32_t>(channels), 2);
  put(static_cast<std::uint32_t>(rate), 4);
  put(static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
  put(static_cast<std::uint32_t>(channels * bits / 8), 2);
  put(static_cast<std::uint32_t>(bits), 2);
  text("data");
  put(data, 4);
  out.resize(out.size() + data, 0);
  return out;
}

// The error text is dropped, so a failed parse shows only in the returned pointer.
inline std::shared_ptr<const engine::AudioClip> Clip(const char* name, float seconds) {
  std::string error;
  return engine::AudioClip::FromWav(name, WavBytes(seconds), error);
}

}  // namespace audiotest
