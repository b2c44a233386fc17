/*
 * Tests the audio engine from the bottom up: WAV parsing, the mixer's gain arithmetic, and sources
 * playing on a test world. The source tests step frames of 1/60 s and read back what the audio
 * system reports, so durations translate into frame counts: a 0.5 s clip lasts 30 frames. A source
 * plays through voices of the audio system, and a voice's gain combines source volume, mixer group
 * and master volume. Playback and snapshot blends advance on real time, which is why they go on at
 * time scale zero.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Clock.h"
#include "tests/audio/TestClips.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::AudioSource;
using engine::AudioSystem;
using engine::GameObject;

TEST(AudioClipTest, ReadsLengthAndRefusesWhatIsNotSixteenBitPcm) {
  std::string error;
  const auto clip = engine::AudioClip::FromWav("half", audiotest::WavBytes(0.5f, 8000, 2), error);
  ASSERT_TRUE(clip) << error;
  EXPECT_FLOAT_EQ(clip->length(), 0.5f);
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_NE(clip->id(), audiotest::Clip("other", 0.5f)->id());

  struct Case {
    std::vector<std::uint8_t> bytes;
    const char* error;
  };
  std::vector<std::uint8_t> truncated = audiotest::WavBytes(0.5f);
  // 60 bytes keep the usual 44-byte header but only 16 bytes of samples, so the data chunk claims
  // more than is there.
  truncated.resize(60);
  const Case cases[] = {
      {{'n', 'o', 'p', 'e'}, "not a WAV file"},
      {audiotest::WavBytes(0.1f, 8000, 1, 8), "expected 16-bit mono or stereo"},
      {audiotest::WavBytes(0.1f, 8000, 6), "expected 16-bit mono or stereo"},
      {truncated, "chunk runs past the end"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(engine::AudioClip::FromWav("bad", c.bytes, why), nullptr) << c.error;
    EXPECT_NE(why.find(c.error), std::string::npos) << why;
  }
}

TEST(AudioMixerTest, DecibelsToGain) {
  // The gain is 10^(dB / 20): -20 gives 0.1 and -6.0206 gives 0.5. At -80 the formula would give
  // 0.0001, which the tolerance of 1e-5 tells apart from the expected 0, so -80 and below count as
  // true silence.
  const std::pair<float, float> table[] = {{0, 1}, {-6.0206f, 0.5f}, {-20, 0.1f}, {-60, 0.001f}, {-80, 0}, {-200, 0}};
  for (const auto& [db, gain] : table) EXPECT_NEAR(engine::DecibelsToGain(db), gain, 1e-5f) << db;
}

TEST(AudioMixerTest, ExposedParametersWinOverSnapshotsUntilCleared) {
  std::string error;
  auto data = engine::AudioMixerData::Parse(R"({"groups": [{"name": "Master"},
      {"name": "Music", "parent": "Master", "exposed": "Music"}, {"name": "Menu", "parent": "Music"}],
      "snapshots": [{"name": "Loud"}, {"name": "Quiet", "volumes": {"Music": -20, "Menu": -6.0206}}]})", error);
  ASSERT_TRUE(data) << error;
  engine::AudioMixer mixer;
  mixer.Configure(data);
  // Groups are addressed by their place in the layout: 0 is Master, 1 Music, 2 Menu. Music at -20
  // dB is 0.1 and Menu at -6.0206 dB is 0.5, so Menu ends at 0.05.
  mixer.TransitionTo("Quiet", 0);
  EXPECT_NEAR(mixer.GroupGain(2), 0.1f * 0.5f, 1e-5f);  // a group passes through its parents
  // The exposed value replaces the snapshot's -20 for Music, so its factor becomes 1 while Menu's
  // own 0.5 stays.
  ASSERT_TRUE(mixer.SetFloat("Music", 0));
  float db = -1;
  ASSERT_TRUE(mixer.GetFloat("Music", db));
  EXPECT_EQ(db, 0.0f);
  EXPECT_NEAR(mixer.GroupGain(2), 0.5f, 1e-5f);
  mixer.ClearFloat("Music");
  EXPECT_NEAR(mixer.GroupGain(1), 0.1f, 1e-5f);
  EXPECT_FALSE(mixer.SetFloat("Sound", 0));
  engine::LogCapture log;
  EXPECT_FALSE(mixer.TransitionTo("Party", 1));
  EXPECT_TRUE(log.Contains("no snapshot 'Party'", engine::LogLevel::Error));
}

TEST(AudioMixerTest, BadLayoutsAreRefused) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"groups": []})", "non-empty \"groups\""},
      {R"({"groups": [{"name": "A"}, {"name": "B"}]})", "needs a parent"},
      {R"({"groups": [{"name": "A"}, {"name": "B", "parent": "C"}]})", "unknown parent"},
      {R"({"groups": [{"name": "A"}], "snapshots": [{"name": "S", "volumes": {"X": 0}}]})", "unknown group \"X\""},
      {R"({"groups": [{"name": "A"}], "startSnapshot": "Nope"})", "unknown start snapshot"},
      {R"({"groups": [{"name": "A"})", "parse"},
  };
  for (const auto& [json, expected] : cases) {
    std::string error;
    EXPECT_EQ(engine::AudioMixerData::Parse(json, error), nullptr) << json;
    EXPECT_NE(error.find(expected), std::string::npos) << error;
  }
}

/// Sources on a world with the null backend; every voice is counted by the audio system itself.
class AudioSourceTest : public testsupport::WorldTest {
 protected:
  AudioSource& MakeSource(bool playOnAwake = false, bool active = true) {
    GameObject& object = GameObject::Create("source");
    // The object is switched off before the component is added, so activation at the end sees the
    // clip, loop and playOnAwake already set. Adding the source to an active object would wake it
    // with its defaults.
    object.SetActive(false);
    AudioSource& source = object.AddComponent<AudioSource>();
    source.playOnAwake = playOnAwake;
    source.clip = music;
    source.loop = true;
    object.SetActive(active);
    return source;
  }
  AudioSystem& audio() { return AudioSystem::Get(); }

  // At 60 frames a second the music lasts 120 frames and the two effects 30 each; the frame counts
  // in the tests rest on these lengths.
  std::shared_ptr<const engine::AudioClip> music = audiotest::Clip("music", 2.0f);
  std::shared_ptr<const engine::AudioClip> coin = audiotest::Clip("coin", 0.5f);
  std::shared_ptr<const engine::AudioClip> jump = audiotest::Clip("jump", 0.5f);
};

TEST_F(AudioSourceTest, PlayCutsWhatTheSourcePlayedAndRestartsFromTheBeginning) {
  AudioSource& source = MakeSource();
  source.loop = false;
  source.clip = coin;
  source.Play();  // between frames: it counts from the next frame on
  Frames(12);
  EXPECT_NEAR(source.time(), 12.0f / 60.0f, 1e-4f);
  source.clip = jump;
  source.Play();
  EXPECT_EQ(source.time(), 0.0f);
  Frames(1);
  // Only 12 of the coin's 30 frames had played, so a count of 1 proves that it was cut and did not
  // merely end.
  EXPECT_EQ(audio().activeVoiceCount(), 1u);
  EXPECT_EQ(audio().Clip(source.voice()), jump.get());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndEachPlaysInFull) {
  AudioSource& source = MakeSource();
  source.PlayOneShot(*coin);
  Frames(3);
  source.PlayOneShot(*coin);
  Frames(1);
  EXPECT_EQ(audio().activeVoiceCount(), 2u);
  // By the check the first has run 3 + 1 + 28 = 32 frames, past its 30, while the second has run
  // 29 and is just short of its end.
  Frames(28);  // the first has played 0.5 s
  EXPECT_EQ(audio().activeVoiceCount(), 1u);
  Frames(3);
  EXPECT_EQ(audio().activeVoiceCount(), 0u);
}

TEST_F(AudioSourceTest, LoopingSourceStartsAndStopsWithItsObject) {
  AudioSource& source = MakeSource(/*playOnAwake=*/true, /*active=*/false);
  EXPECT_FALSE(source.isPlaying());
  source.gameObject().SetActive(true);
  Frames(200);  // well past the clip's 2 s: it loops
  EXPECT_TRUE(source.isPlaying());
  source.gameObject().SetActive(false);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(audio().activeVoiceCount(), 0u);
}

TEST_F(AudioSourceTest, SoundsKeepRealTimeAtTimeScaleZero) {
  AudioSource& source = MakeSource();
  source.loop = false;
  source.clip = coin;
  source.Play();
  engine::Time::SetTimeScale(0);
  // 32 frames are 0.533 s of real time, just over the clip's 0.5 s; a source following game time
  // would still be at 0.
  Frames(32);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PauseAllHoldsEverySoundAndNewOnesWait) {
  AudioSource& source = MakeSource();
  source.Play();
  Frames(6);
  audio().SetPaused(true);
  // The new sound gets a voice at once but does not advance, so it is counted during the pause and
  // still has its full length afterwards.
  source.PlayOneShot(*coin);
  Frames(120);
  EXPECT_NEAR(source.time(), 6.0f / 60.0f, 1e-4f);
  EXPECT_EQ(audio().activeVoiceCount(), 2u);
  audio().SetPaused(false);
  Frames(33);
  EXPECT_EQ(audio().activeVoiceCount(), 1u);  // the one-shot played its 0.5 s after the resume
}

TEST_F(AudioSourceTest, GainIsSourceVolumeTimesMixerTimesMaster) {
  std::string error;
  audio().mixer().Configure(engine::AudioMixerData::Parse(
      R"({"groups": [{"name": "Master"}, {"name": "Sound", "parent": "Master", "exposed": "Sound"}]})", error));
  AudioSource& source = MakeSource();
  source.outputAudioMixerGroup = "Sound";
  source.volume = 0.5f;
  source.Play();
  Frames(1);
  EXPECT_NEAR(audio().Gain(source.voice()), 0.5f, 1e-5f);
  audio().mixer().SetFloat("Sound", -20);
  audio().SetMasterVolume(0.5f);
  Frames(1);
  // 0.5 from the source, 0.1 from -20 dB and 0.5 from the master make 0.025.
  EXPECT_NEAR(audio().Gain(source.voice()), 0.5f * 0.1f * 0.5f, 1e-5f);
  audio().SetMasterVolume(0);
  Frames(1);
  EXPECT_EQ(audio().Gain(source.voice()), 0.0f);
}

TEST_F(AudioSourceTest, SnapshotBlendRunsOnRealTimeWhileTheGameIsStopped) {
  std::string error;
  audio().mixer().Configure(engine::AudioMixerData::Parse(
      R"({"groups": [{"name": "Master"}, {"name": "Music", "parent": "Master"}],
          "snapshots": [{"name": "On"}, {"name": "Off", "volumes": {"Music": -80}}]})", error));
  engine::Time::SetTimeScale(0);
  audio().mixer().TransitionTo("Off", 0.5f);
  Frames(15);
  // 15 frames are half of the 0.5 s blend, and -40 is halfway in decibels. A blend of linear gain
  // would stand near -6 dB here.
  EXPECT_NEAR(audio().mixer().GroupVolume(1), -40.0f, 0.5f);
  Frames(15);
  EXPECT_EQ(audio().mixer().GroupVolume(1), -80.0f);
  EXPECT_EQ(audio().mixer().currentSnapshot(), "Off");
}

TEST_F(AudioSourceTest, WhenEveryVoiceIsBusyTheOldestOneShotIsCut) {
  AudioSource& source = MakeSource();
  const int voices = audio().backend().voiceCount();
  // A frame between the starts gives the one-shots different ages, so there is a clear oldest.
  for (int i = 0; i < voices; ++i) {
    source.PlayOneShot(*music);
    Frames(1);
  }
  const engine::VoiceHandle first{0, 0};
  EXPECT_TRUE(audio().IsPlaying(first));
  source.PlayOneShot(*coin);
  EXPECT_FALSE(audio().IsPlaying(first));
  EXPECT_EQ(audio().activeVoiceCount(), static_cast<std::size_t>(voices));
}

TEST_F(AudioSourceTest, ClipsLoadByAssetPath) {
  const auto root = profileFolder() / "assets";
  std::filesystem::create_directories(root / "audio");
  const auto bytes = audiotest::WavBytes(0.25f);
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // loaded. Binary mode keeps Windows from expanding newline bytes in the samples.
  std::ofstream(root / "audio" / "ding.wav", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                                     static_cast<std::streamsize>(bytes.size()));
  std::ofstream(root / "audio" / "bad.wav") << "not a sound";
  engine::Assets::Get().SetRoot(root);
  engine::LogCapture log;
  const auto clip = engine::AudioClip::Load("audio/ding");
  ASSERT_TRUE(clip);
  EXPECT_FLOAT_EQ(clip->length(), 0.25f);
  EXPECT_EQ(clip->name(), "audio/ding");
  EXPECT_EQ(engine::AudioClip::Load("audio/missing"), nullptr);
  // A missing file gives null without a log line, while a malformed one logs an error; this check
  // must come before the bad clip is loaded.
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(engine::AudioClip::Load("audio/bad"), nullptr);
  EXPECT_TRUE(log.Contains("bad.wav': not a WAV file", engine::LogLevel::Error));
}

}  // namespace
