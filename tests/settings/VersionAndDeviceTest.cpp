/*
 * Tests which builds and devices the comma-separated lists in the settings pick out, and what the
 * manager does for them: opening an update prompt, unlocking progress or switching on a reporter
 * object. The tests store a list, trigger the check on the manager, then look at the recorded
 * panels, the clipboard, the log or the saved progress. SDL video has to be running for the
 * clipboard, so the shared fixture starts and stops it around each test. The last tests cover the
 * device identifier, which lives in a file of its own beside the store.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log/Log.h"
#include "engine/store/Store.h"
#include "game/core/DeviceIdentifier.h"
#include "game/core/GameManager.h"
#include "game/core/SavedProgress.h"
#include "game/core/VersionTag.h"
#include "tests/economy/RecordingPanels.h"
#include "tests/support/WorldTest.h"

namespace {

struct ListCase {
  const char* list;
  const char* platform;
  const char* version;
  bool listed;
};

// GoogleTest finds this by argument type and prints the case readably instead of as raw bytes.
void PrintTo(const ListCase& c, std::ostream* out) { *out << c.list << " " << c.platform << "_" << c.version; }

class VersionTags : public ::testing::TestWithParam<ListCase> {};

// Tags carry a comma on both sides, which is why lists show double commas between entries. Version
// 1.4.2 becomes ",a_1.4.2,", which is not in ",a_1.4,,a_1.4.1,", although "a_1.4" is; without the
// closing comma, a shorter version could match the start of a longer one.
TEST_P(VersionTags, AListNamesABuildByItsWholeTag) {
  const ListCase& c = GetParam();
  EXPECT_EQ(VersionTag::IsListed(c.list, VersionTag::Build(c.platform, c.version)), c.listed)
      << c.list << " / " << VersionTag::Build(c.platform, c.version);
}

INSTANTIATE_TEST_SUITE_P(Lists, VersionTags,
                         ::testing::Values(ListCase{",a_1.4,,a_1.4.1,", "a", "1.4.2", false},
                                           ListCase{",a_1.4,,a_1.4.1,", "a", "1.4.1", true},
                                           ListCase{",a_1.4,,a_1.4.1,", "a", "1.4", true},
                                           ListCase{",a_1.4,,a_1.4.1,", "i", "1.4.1", false},
                                           ListCase{",a_1.0.3,,a_1.0.4,", "a", "1.0.4", true},
                                           ListCase{",a_1.0.3,,a_1.0.4,", "a", "1.0.5", false},
                                           ListCase{"", "a", "1.0.0", false}));

TEST(VersionTag, HasCommasPlatformAndVersion) {
  EXPECT_EQ(VersionTag::Build("a", "1.4.2"), ",a_1.4.2,");
  EXPECT_EQ(VersionTag::Current(), ",i_" + std::string(VersionTag::kApplicationVersion) + ",");
}

class SettingsChecks : public testsupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    // The video driver is chosen when the subsystem starts, so the variable is set before this.
    // "dummy" needs no display, and the 0 passed to setenv leaves a driver chosen outside the test
    // in force.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // An identifier left by an earlier test would let the clipboard checks pass without any
    // copying.
    SDL_SetClipboardText("");
  }
  void TearDown() override {
    // SDL counts starts of a subsystem, so each one is matched by one quit, made before the base
    // fixture goes down.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    WorldTest::TearDown();
  }
  GameManager& Manager() { return *GameManager::Instance(); }
  // SDL hands over an allocated string that the caller must release with SDL_free, so the text is
  // copied first. A null result reads as empty.
  static std::string Clipboard() {
    char* text = SDL_GetClipboardText();
    std::string copy = text != nullptr ? text : "";
    SDL_free(text);
    return copy;
  }

  testsupport::RecordingPanels panels;
};

// The name also becomes part of the test's name, so it may hold only letters, digits and
// underscores. An empty opened means that no prompt is expected.
struct UpdateCase {
  const char* name;
  bool forceLists;
  bool legacyLists;
  const char* opened;
};

void PrintTo(const UpdateCase& c, std::ostream* out) { *out << c.name; }

class UpdateCheck : public SettingsChecks, public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(UpdateCheck, OpensThePromptThatListsThisBuild) {
  const UpdateCase& c = GetParam();
  const std::string tag = VersionTag::Current();
  // Both lists always hold some other build, so a prompt can only come from finding this tag. It
  // stands last in one list and first in the other, so its position is covered too.
  GameManager::FORCE_VERSION.Set(c.forceLists ? ",i_0.1," + tag : ",i_0.1,");
  GameManager::LEGACY_VERSION.Set(c.legacyLists ? tag + ",a_9.9," : ",a_9.9,");
  engine::LogCapture log;
  Manager().CheckUpdateVersion();
  // The whole list is compared, so with both lists matching, an optional prompt opened after the
  // forced one would fail.
  EXPECT_EQ(panels.opened, c.opened[0] == '\0' ? std::vector<std::string>{} : std::vector<std::string>{c.opened});
  // The tag must be logged in all four cases, even when nothing opens.
  EXPECT_TRUE(log.Contains(tag));
}

INSTANTIATE_TEST_SUITE_P(Lists, UpdateCheck,
                         ::testing::Values(UpdateCase{"forced", true, false, "force update"},
                                           UpdateCase{"optional", false, true, "legacy update"},
                                           UpdateCase{"both_lists_only_forced", true, true, "force update"},
                                           UpdateCase{"neither", false, false, ""}),
                         [](const ::testing::TestParamInfo<UpdateCase>& param) { return std::string(param.param.name); });

// The list names this build throughout, so only the manager's record of having checked can hold
// back the second prompt. RequestVersionCheck clears that record, and the panel count, which is
// not reset, goes from 1 to 2.
TEST_F(SettingsChecks, VersionCheckRunsOncePerRequest) {
  GameManager::FORCE_VERSION.Set(VersionTag::Current());
  GameManager& manager = Manager();
  manager.CheckUpdateVersion();
  manager.CheckUpdateVersion();
  EXPECT_EQ(panels.opened.size(), 1u) << "the second main-menu opening checks nothing";
  manager.RequestVersionCheck();  // fresh remote settings arrived
  manager.CheckUpdateVersion();
  EXPECT_EQ(panels.opened.size(), 2u);
}

TEST_F(SettingsChecks, CheatDeviceListedUnlocksEverything) {
  const std::string id = DeviceIdentifier::Get();
  // The identifier is wrapped in commas like a version tag and stands after another entry.
  GameManager::DEVICE_CHEAT.Set(",tester-one," + id + ",");
  GameManager& manager = Manager();
  manager.CheckCheatDevice();
  EXPECT_EQ(Clipboard(), id);
  EXPECT_EQ(SavedProgress::Get(StoreKeys::MAP_IN_GAME), 159);
  EXPECT_EQ(manager.Money(), 89678);
}

TEST_F(SettingsChecks, CheatDeviceNotListedOnlyCopiesTheIdentifier) {
  GameManager::DEVICE_CHEAT.Set(",tester-one,tester-two,");
  GameManager& manager = Manager();
  // 40 differs from both the default 100 and the unlocked 89678, so untouched coins can be told
  // from reset ones.
  manager.SetMoney(40);
  manager.CheckCheatDevice();
  EXPECT_EQ(Clipboard(), DeviceIdentifier::Get());
  EXPECT_EQ(SavedProgress::Get(StoreKeys::MAP_IN_GAME), 1);
  EXPECT_EQ(manager.Money(), 40);
}

// With nothing stored, the answer follows kDevelopmentRun, so the first check holds in either kind
// of run. A stored value replaces that default.
TEST_F(SettingsChecks, DevelopmentRunListsThisDeviceUntilAValueArrives) {
  EXPECT_EQ(GameManager::IsCheatDevice(), GameManager::kDevelopmentRun);
  GameManager::DEVICE_CHEAT.Set("");
  EXPECT_FALSE(GameManager::IsCheatDevice());
}

class ReporterAtStart : public SettingsChecks, public ::testing::WithParamInterface<bool> {};

TEST_P(ReporterAtStart, SwitchesOnOnlyOnListedDevices) {
  const bool listed = GetParam();
  GameManager::DEVICE_CHEAT.Set(listed ? DeviceIdentifier::Get() : std::string(",someone-else,"));
  engine::GameObject& reporter = engine::GameObject::Create("reporter");
  reporter.SetActive(false);
  engine::GameObject& holder = engine::GameObject::Create("manager");
  // The holder stays inactive until the reporter is assigned, so that the manager's start-up code,
  // run on activation or in the next frame, already finds it.
  holder.SetActive(false);
  GameManager& manager = holder.AddComponent<GameManager>();
  manager.reporter = &reporter;
  holder.SetActive(true);
  Frames(1);
  EXPECT_EQ(reporter.activeSelf(), listed);
}

INSTANTIATE_TEST_SUITE_P(Devices, ReporterAtStart, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& param) {
                           return std::string(param.param ? "listed" : "not_listed");
                         });

TEST_F(SettingsChecks, DeviceIdentifierIsStableRandomAndOutsideTheStore) {
  const std::string id = DeviceIdentifier::Get();
  ASSERT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  // Saving as well makes the wipe reach the file, not just memory.
  engine::Store::Current().DeleteAll();
  engine::Store::Current().Save();
  EXPECT_EQ(DeviceIdentifier::Get(), id) << "wiping the progress keeps the identifier";
  EXPECT_FALSE(engine::Store::Current().HasKey("device-id"));
  std::ifstream file(DeviceIdentifier::File());
  std::string stored;
  std::getline(file, stored);
  EXPECT_EQ(stored, id);
}

TEST_F(SettingsChecks, EachInstallationKeepsItsOwnIdentifier) {
  const std::string first = DeviceIdentifier::Get();
  // A copy is needed, because SetFolder below changes what Folder() returns. Going back to this
  // folder must bring back the first identifier, so it cannot be cached across folders.
  const std::filesystem::path home = engine::Store::Folder();
  engine::Store::Close();
  engine::Store::SetFolder(home / "other install");
  const std::string second = DeviceIdentifier::Get();
  EXPECT_EQ(second.size(), 32u);
  EXPECT_NE(second, first);
  engine::Store::SetFolder(home);
  EXPECT_EQ(DeviceIdentifier::Get(), first);
}

}  // namespace
