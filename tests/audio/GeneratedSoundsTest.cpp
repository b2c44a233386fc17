// The sounds the build synthesises from assets/audio/src, and the SDL2_mixer backend playing them
// on SDL's dummy audio driver.
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerData.h"

namespace {

// Both checks are EXPECTs, so a missing or unparsable file is recorded as a failure and the
// function still returns. The clip may then be null, so test it before dereferencing.
std::shared_ptr<const engine::AudioClip> LoadGenerated(const std::string& name) {
  const auto file = std::filesystem::path(QR_SOURCE_DIR) / "assets" / "audio" / (name + ".wav");
  std::ifstream in(file, std::ios::binary);
  EXPECT_TRUE(in) << file << " was not generated";
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::string text = bytes.str();
  std::string error;
  auto clip = engine::AudioClip::FromWav(name, std::vector<std::uint8_t>(text.begin(), text.end()), error);
  EXPECT_TRUE(clip) << file << ": " << error;
  return clip;
}

TEST(GeneratedSoundsTest, EveryEventOfTheGameHasAShortSound) {
  const char* effects[] = {"jump", "shoot", "hurt", "die", "shrink", "pipe", "dino_push", "coin", "star",
                           "checkpoint", "powerup_appear", "powerup_eat", "brick_break", "brick_bump", "stomp",
                           "enemy_die", "shell_hit", "freeze", "ice_break", "ice_fall", "boss_fire", "boss_hit",
                           "fly", "landing", "stun", "fireworks", "victory", "victory_star1", "victory_star2",
                           "victory_star3", "click", "roulette_tick", "danger"};
  for (const char* name : effects) {
    const auto clip = LoadGenerated(name);
    // LoadGenerated has already reported the null clip; going on to the next name lets one run
    // show all the bad sounds.
    if (!clip) continue;
    EXPECT_GT(clip->length(), 0.01f) << name;
    EXPECT_LT(clip->length(), 1.5f) << name;
  }
  // Quick coins must not tire: the coin is short.
  EXPECT_LT(LoadGenerated("coin")->length(), 0.3f);
}

TEST(GeneratedSoundsTest, MusicLoopsAreWholeBarsAndJoinWithoutAJump) {
  // The expected lengths come to 19.2 s for the menu loop and about 13.91 s for the gameplay loop.
  const std::pair<const char*, float> loops[] = {{"music_menu", 32 * 60.0f / 100}, {"music_gameplay", 32 * 60.0f / 138}};
  for (const auto& [name, seconds] : loops) {
    const auto clip = LoadGenerated(name);
    ASSERT_TRUE(clip);
    // The tolerance is two samples at 44100 Hz, about 0.045 ms, so even a short gap left at the
    // end of a loop fails.
    EXPECT_NEAR(clip->length(), seconds, 1.0f / 44100 * 2) << name;
    // The step from the last sample back to the first is no bigger than steps inside the loop.
    const auto& bytes = clip->wavBytes();
    const auto sample = [&](std::size_t frame) {
      // Counting back from the end of the file avoids parsing the header, but needs 16-bit mono
      // samples that end the file. With 1000 frames in 2044 bytes, frame 0 is at 44 and frame 999
      // at 2042.
      const std::size_t at = bytes.size() - clip->frames() * 2 + frame * 2;
      // The low byte comes first, and the cast to int16_t restores the sign: FF FF becomes -1, not
      // 65535.
      return static_cast<int>(static_cast<std::int16_t>(bytes[at] | (bytes[at + 1] << 8)));
    };
    int largestStep = 0;
    for (std::uint32_t i = 1; i < clip->frames(); ++i) largestStep = std::max(largestStep, std::abs(sample(i) - sample(i - 1)));
    EXPECT_LE(std::abs(sample(0) - sample(clip->frames() - 1)), largestStep) << name;
  }
}

TEST(GeneratedSoundsTest, TheMainMixerHasTheGroupsAndSnapshotsTheGameUses) {
  std::ifstream in(std::filesystem::path(QR_SOURCE_DIR) / "assets" / "audio" / "MainMixer.json");
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  const auto mixer = engine::AudioMixerData::Parse(text.str(), error);
  ASSERT_TRUE(mixer) << error;
  EXPECT_GE(mixer->FindExposed("Music"), 0);
  EXPECT_GE(mixer->FindExposed("Sound"), 0);
  for (const char* snapshot : {"Menu", "Gameplay", "Victory", "GetGold"}) EXPECT_GE(mixer->FindSnapshot(snapshot), 0) << snapshot;
}

TEST(SdlMixerBackendTest, PlaysOnTheDummyDriver) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  // SDL picks its driver from the environment when audio is opened, so the variable has to be set
  // before this call. The final 0 above keeps a driver the caller has already chosen.
  auto backend = engine::MakeSdlMixerBackend(8);
  ASSERT_NE(backend, nullptr) << "SDL2_mixer could not open the dummy audio driver";
  EXPECT_EQ(backend->voiceCount(), 8);
  const auto clip = LoadGenerated("jump");
  ASSERT_TRUE(clip);
  backend->Play(3, *clip, true, 0.5f);  // looping: the dummy driver may run ahead of the clock
  EXPECT_EQ(Mix_Playing(3), 1);
  // A volume of -1 only queries the channel. Gain 0.5 of the mixer's maximum 128 gives 64.
  EXPECT_EQ(Mix_Volume(3, -1), 64);
  backend->SetGain(3, 1.0f);
  EXPECT_EQ(Mix_Volume(3, -1), MIX_MAX_VOLUME);
  backend->Stop(3);
  // No time passes after Stop, so it has to halt the channel at once rather than fade it.
  EXPECT_EQ(Mix_Playing(3), 0);
}

}  // namespace
