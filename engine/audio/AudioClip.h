#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A sound loaded by asset path ("audio/jump" reads audio/jump.wav): 16-bit PCM WAV, any rate, mono
/// or stereo. Immutable and shared: sources, channels and backends hold it by pointer, and the
/// asset cache (or whoever loaded it) keeps it alive. Backends build their own copy on first play.
class AudioClip : public std::enable_shared_from_this<AudioClip> {
 public:
  /// Reads a WAV file's bytes; nullptr with `error` set when they are not 16-bit PCM WAV.
  static std::shared_ptr<const AudioClip> FromWav(std::string name, std::vector<std::uint8_t> bytes, std::string& error);
  /// Loads by asset path through the world's assets; none when missing (nothing logged) or broken
  /// (one error logged).
  static std::shared_ptr<const AudioClip> Load(std::string_view assetPath);

  const std::string& name() const { return name_; }
  /// Seconds of one play.
  float length() const { return static_cast<float>(frames_) / static_cast<float>(sampleRate_); }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  std::uint32_t frames() const { return frames_; }
  /// The whole WAV file, as backends decode it.
  const std::vector<std::uint8_t>& wavBytes() const { return bytes_; }
  /// This clip as shared ownership (every clip is made shared), so a voice can keep a clip it was
  /// given by reference alive while it plays.
  std::shared_ptr<const AudioClip> Shared() const { return shared_from_this(); }
  /// Unique for the process, so backends can cache per clip without trusting addresses.
  std::uint64_t id() const { return id_; }

 private:
  AudioClip() = default;

  std::string name_;
  std::vector<std::uint8_t> bytes_;
  int sampleRate_ = 44100;
  int channels_ = 1;
  std::uint32_t frames_ = 0;
  std::uint64_t id_ = 0;
};

}  // namespace engine
