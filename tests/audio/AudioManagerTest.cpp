/*
 * Tests the game's audio manager and the three settings toggles that drive it. A switch is stored
 * by the presence of its key: a key in the store means off, no key means on, and for music and
 * sound the matching mixer parameter goes to -60 dB when off. The manager applies stored switches
 * in Start, so a test that prepares the store has to do it before calling Manager(). The toggle
 * tests build a small panel by hand, then compare the knob, the blue box and the toggle's status
 * with the stored switch.
 */
#include "game/core/AudioManager.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/gui/Button.h"
#include "engine/scene/GameObject.h"
#include "engine/store/Store.h"
#include "engine/time/Clock.h"
#include "game/core/ButtonStatusMusic.h"
#include "game/core/ButtonStatusSound.h"
#include "game/core/ButtonStatusVibration.h"
#include "game/core/PlayAudioClick.h"
#include "game/core/RxManager.h"
#include "tests/audio/TestClips.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::GameObject;

class AudioManagerTest : public testsupport::WorldTest {
 protected:
  AudioManager& Manager() {
    AudioManager& manager = *AudioManager::Instance();
    Frames(1);  // Start: the volumes from the store
    return manager;
  }
  static float Parameter(AudioManager& manager, const char* name) {
    // Starts at 1, a value that no test expects, so a failed read can't pass for a real level.
    float db = 1;
    EXPECT_TRUE(manager.audioMixed->GetFloat(name, db)) << name;
    return db;
  }
  // Asks for the current store on every call rather than keeping a reference, so it still works
  // after Store::Close().
  engine::KeyValueStore& store() { return engine::Store::Current(); }
};

TEST_F(AudioManagerTest, AFreshInstallPlaysEverythingAtFullVolume) {
  AudioManager& manager = Manager();
  EXPECT_EQ(Parameter(manager, "Music"), 0.0f);
  EXPECT_EQ(Parameter(manager, "Sound"), 0.0f);
  EXPECT_TRUE(manager.GetStatusMusic());
  EXPECT_TRUE(manager.GetStatusSound());
  EXPECT_TRUE(manager.GetStatusVibration());
}

TEST_F(AudioManagerTest, StoredSwitchesMuteAtStartEvenWhenTheKeyHoldsZero) {
  store().SetInt("MUSIC", 0);  // presence is what counts
  AudioManager& manager = Manager();
  EXPECT_NEAR(Parameter(manager, "Music"), -60.0f, 1e-4f);
  EXPECT_EQ(Parameter(manager, "Sound"), 0.0f);
  EXPECT_FALSE(manager.GetStatusMusic());
}

TEST_F(AudioManagerTest, VolumeToDecibels) {
  AudioManager& manager = Manager();
  // The level is 20 * log10(volume), held within -60..0: 0.1 gives -20 and 0.001 gives -60. Zero
  // and negative volumes, which have no real logarithm, land on -60, and 2 is held at 0 instead of
  // rising to about +6.
  const std::pair<float, float> table[] = {{1, 0}, {0.5f, -6.0206f}, {0.1f, -20}, {0.001f, -60}, {0, -60}, {-3, -60}, {2, 0}};
  for (const auto& [volume, db] : table) {
    manager.SetMusic(volume);
    EXPECT_NEAR(Parameter(manager, "Music"), db, 1e-3f) << volume;
  }
}

TEST_F(AudioManagerTest, SwitchesWriteAndDeleteTheirKeyAndMuteTheirGroup) {
  struct Case {
    const char* key;
    const char* parameter;  // nullptr: the vibration switch has no sound
    void (AudioManager::*flip)();
    bool (AudioManager::*status)() const;
  };
  // Member pointers let one loop run the same check on all three switches. Each is flipped twice,
  // so it ends switched on with its key gone and doesn't disturb the next.
  const Case cases[] = {
      {"MUSIC", "Music", &AudioManager::SetMusicOnorOff, &AudioManager::GetStatusMusic},
      {"SOUND", "Sound", &AudioManager::SetSoundOnorOff, &AudioManager::GetStatusSound},
      {"VIBRATION", nullptr, &AudioManager::SetVibrationOnorOff, &AudioManager::GetStatusVibration},
  };
  AudioManager& manager = Manager();
  for (const Case& c : cases) {
    (manager.*c.flip)();
    EXPECT_TRUE(store().HasKey(c.key)) << c.key;
    EXPECT_EQ(store().GetInt(c.key), 1) << c.key;
    EXPECT_FALSE((manager.*c.status)()) << c.key;
    if (c.parameter) {
      EXPECT_NEAR(Parameter(manager, c.parameter), -60.0f, 1e-4f) << c.key;
    }
    (manager.*c.flip)();
    EXPECT_FALSE(store().HasKey(c.key)) << c.key;
    EXPECT_TRUE((manager.*c.status)()) << c.key;
    if (c.parameter) {
      EXPECT_EQ(Parameter(manager, c.parameter), 0.0f) << c.key;
    }
  }
  // Written durably: a fresh store file reads the same.
  manager.SetMusicOnorOff();
  engine::Store::Close();
  EXPECT_TRUE(store().HasKey("MUSIC"));
}

TEST_F(AudioManagerTest, MenuMusicIsNotRestartedByASecondMenuButGameplayMusicRestartsAfterTheMenu) {
  AudioManager& manager = Manager();
  manager.PlayMusicMain();
  Frames(30);
  manager.PlayMusicMain();
  Frames(1);
  // 30 + 1 frames without a break; a restart by the second call would read 1/60.
  EXPECT_NEAR(manager.audioSoundMain->time(), 31.0f / 60.0f, 1e-3f);

  manager.PlayMusicGamePlay();
  EXPECT_TRUE(manager.audioSoundGameplay->isPlaying());
  Frames(60);
  manager.PlayMusicGamePlay();  // already the current track
  EXPECT_NEAR(manager.audioSoundGameplay->time(), 1.0f, 1e-3f);
  EXPECT_TRUE(manager.audioSoundMain->isPlaying());  // both keep playing; snapshots pick what is heard

  // Going to the menu track and back makes gameplay the newly chosen track, so it starts over at 0
  // although it was still playing.
  manager.PlayMusicMain();
  manager.PlayMusicGamePlay();
  EXPECT_EQ(manager.audioSoundGameplay->time(), 0.0f);
}

TEST_F(AudioManagerTest, TheFirstMusicCallStartsThatTrack) {
  AudioManager& manager = Manager();
  manager.PlayMusicGamePlay();
  EXPECT_FALSE(manager.isFirstGame);
  EXPECT_TRUE(manager.audioSoundGameplay->isPlaying());
  EXPECT_FALSE(manager.audioSoundMain->isPlaying());
  EXPECT_FALSE(manager.isPlayMain);
}

TEST_F(AudioManagerTest, ASecondEffectCutsTheFirstWhileTwoCoinsBothSound) {
  AudioManager& manager = Manager();
  auto first = audiotest::Clip("first", 1.0f);
  auto second = audiotest::Clip("second", 1.0f);
  engine::AudioSystem& audio = engine::AudioSystem::Get();
  // The event carries raw pointers, so the local shared pointers first and second keep the clips
  // alive for the whole test.
  RxManager::playAudioE.OnNext(first.get());
  Frames(3);
  RxManager::playAudioE.OnNext(second.get());
  // No frame is stepped after OnNext, so the manager has switched clips inside the call.
  EXPECT_EQ(audio.Clip(manager.audioSound->voice()), second.get());
  EXPECT_EQ(audio.activeVoiceCount(), 1u);

  manager.PlayAudioCoin();
  Frames(2);
  manager.PlayAudioCoin();
  EXPECT_EQ(audio.activeVoiceCount(), 3u);
  const std::size_t coinFrames = static_cast<std::size_t>(manager.audioCollectCoin->length() * 60);
  Frames(static_cast<int>(coinFrames) - 3);  // the first coin is just short of its end
  // After 2 + (coinFrames - 3) frames the first coin has one frame left. The count of 3 also needs
  // the 1 s effect to be still sounding, so it rests on a coin clip no longer than about a second.
  EXPECT_EQ(audio.activeVoiceCount(), 3u) << "the first coin was cut short";
}

TEST_F(AudioManagerTest, ButtonsWithTheClickComponentSoundTheClick) {
  AudioManager& manager = Manager();
  GameObject& object = GameObject::Create("button");
  object.SetActive(false);
  auto& button = object.AddComponent<engine::Button>();
  object.AddComponent<PlayAudioClick>();
  object.SetActive(true);
  EXPECT_FALSE(manager.audioSourceClick->isPlaying());
  button.PointerDown();
  button.PointerUp(true);
  EXPECT_TRUE(manager.audioSourceClick->isPlaying());
}

/// A toggle laid out like the settings panel's: a knob between two rest points, a blue box.
class ToggleTest : public AudioManagerTest {
 public:
  // Public because the test below calls it through a ToggleTest reference from lambdas inside a
  // derived test class, where C++ refuses access to protected members of the base.
  template <class Toggle>
  Toggle& MakeToggle(bool active) {
    // The manager has to exist and have run Start before a toggle reads its state.
    Manager();
    GameObject& root = GameObject::Create("toggle");
    root.SetActive(false);
    GameObject& box = GameObject::Create("blueBox", &root);
    GameObject& knob = GameObject::Create("dot", &root);
    GameObject& off = GameObject::Create("pointOff", &root);
    GameObject& on = GameObject::Create("pointOn", &root);
    off.transform().SetLocalPosition({-20, 0, 0});
    on.transform().SetLocalPosition({20, 0, 0});
    button = &root.AddComponent<engine::Button>();
    Toggle& toggle = root.AddComponent<Toggle>();
    toggle.blueBox = &box;
    toggle.dot = &knob;
    toggle.pointDotOff = &off;
    toggle.pointDotOn = &on;
    toggle.timeSwitch = 0.25f;
    root.SetActive(active);
    return toggle;
  }

 protected:
  static float KnobX(StatusInGame& toggle) { return toggle.dot->transform().localPosition().x; }
  void Click() {
    button->PointerDown();
    button->PointerUp(true);
  }
  engine::Button* button = nullptr;
};

TEST_F(ToggleTest, OpeningAfterAChangeElsewhereShowsTheStoredStateWithoutSliding) {
  ButtonStatusMusic& toggle = MakeToggle<ButtonStatusMusic>(false);
  AudioManager::Instance()->SetMusicOnorOff();  // from another panel
  toggle.gameObject().SetActive(true);
  EXPECT_FALSE(toggle.isCurrentStatus);
  EXPECT_FALSE(toggle.blueBox->activeSelf());
  // No frame has passed since activation, so the knob was placed here and did not slide from +20.
  EXPECT_EQ(KnobX(toggle), -20.0f);
}

TEST_F(ToggleTest, ClickSlidesOnRealTimeAndFlipsTheStoredSwitch) {
  struct Case {
    const char* key;
    StatusInGame& (*make)(ToggleTest&);
  };
  // The lambdas capture nothing, so they convert to plain function pointers, and the differing
  // toggle types come back as their common base.
  const Case cases[] = {
      {"MUSIC", [](ToggleTest& t) -> StatusInGame& { return t.MakeToggle<ButtonStatusMusic>(true); }},
      {"SOUND", [](ToggleTest& t) -> StatusInGame& { return t.MakeToggle<ButtonStatusSound>(true); }},
      {"VIBRATION", [](ToggleTest& t) -> StatusInGame& { return t.MakeToggle<ButtonStatusVibration>(true); }},
  };
  engine::Time::SetTimeScale(0);  // inside a paused panel
  for (const Case& c : cases) {
    StatusInGame& toggle = c.make(*this);
    EXPECT_TRUE(toggle.isCurrentStatus) << c.key;
    EXPECT_EQ(KnobX(toggle), 20.0f) << c.key;
    Click();
    EXPECT_TRUE(store().HasKey(c.key)) << c.key;
    EXPECT_FALSE(toggle.isCurrentStatus);
    EXPECT_FALSE(toggle.blueBox->activeSelf());
    // Status, store and blue box change with the click, while the knob takes 0.25 s, or 15 frames:
    // at 6 it is between the rest points, and after 6 + 12 = 18 it rests exactly on -20.
    Frames(6);
    EXPECT_GT(KnobX(toggle), -20.0f) << c.key << ": still sliding";
    EXPECT_LT(KnobX(toggle), 20.0f) << c.key;
    Frames(12);
    EXPECT_EQ(KnobX(toggle), -20.0f) << c.key;
    Click();
    EXPECT_FALSE(store().HasKey(c.key)) << c.key;
    EXPECT_TRUE(toggle.blueBox->activeSelf());
    GameObject::Destroy(toggle.gameObject());
    Frames(1);
  }
}

}  // namespace
