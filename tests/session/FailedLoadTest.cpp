#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "game/core/SavedProgress.h"
#include "game/core/StoreKeys.h"
#include "game/core/map/PreloadCheckpoint.h"
#include "tests/session/SessionFixture.h"

namespace {

using sessiontest::SessionTest;

// A map that cannot load is reported with its file and the object at fault; the game goes back
// to where the player came from with the previous map and the saved progress untouched.
TEST_F(SessionTest, AMapThatFailsToLoadKeepsTheGameAndTheProgress) {
  struct Case {
    const char* what;
    std::string text;  // Map 9's file; empty: no file at all
    std::vector<std::string> logged;
  };
  auto unknownClass = maptest::PlayableMap(1);
  unknownClass.Place(0, "Koopa", 4, 3);
  auto badValue = maptest::PlayableMap(1);
  badValue.Place(-1, "EndMap", 4, 3, 1, 10, nlohmann::json::array({{{"name", "Flag:FlagUp.time"}, {"type", "string"}, {"value", "slow"}}}));
  const Case cases[] = {
      {"missing file", "", {"Map 9 could not be loaded", "'Map/Map 9' does not exist"}},
      {"bad JSON", "{ not json", {"Map 'Map/Map 9.tmj'", "not valid JSON"}},
      {"unknown class", unknownClass.Json().dump(), {"Map 'Map/Map 9.tmj'", "layer 'Check Point 0/Things'", "('Koopa')", "unknown class"}},
      {"bad value", badValue.Json().dump(), {"Map 'Map/Map 9.tmj'", "layer 'Frame'", "('EndMap')", "field 'time'"}},
  };
  WriteMap(1, maptest::PlayableMap(1).Json());
  manager->SetMap(5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load(1);
    std::filesystem::remove(assetRoot() / "Map/Map 9.tmj");
    if (!c.text.empty()) WriteFile("Map/Map 9.tmj", c.text);
    engine::Assets::Get().SetRoot(assetRoot());
    panels.opened.clear();
    engine::LogCapture log;
    manager->LoadMap(9);
    Until([&] { return panels.failedLoad == 9; });
    panels.failedLoad = 0;
    EXPECT_TRUE(panels.Has("load failed"));
    EXPECT_EQ(manager->outcome(), SessionOutcome::LoadFailed);
    EXPECT_EQ(manager->IsPlayingMap(), 1) << "the previous map stays";
    EXPECT_EQ(manager->Map(), 5);
    EXPECT_EQ(SavedProgress::Get(StoreKeys::MAP_IN_GAME), 5);
    std::string all;
    for (const auto& line : log.Lines()) all += line.text + "\n";
    for (const auto& part : c.logged) EXPECT_NE(all.find(part), std::string::npos) << all;
  }
}

TEST_F(SessionTest, ASectionThatCannotLoadStillCountsAsOne) {
  auto map = maptest::PlayableMap(1);  // no section 1 in the file, but a preload trigger asking for it
  map.Place(-1, "PreloadCheckpoint", 10, 6, 1, 8);
  WriteMap(1, map.Json());
  Load(1);
  engine::LogCapture log;
  auto* trigger = manager->currentMap->gameObject().GetComponentInChildren<PreloadCheckpoint>();
  ASSERT_NE(trigger, nullptr);
  trigger->OnTriggerEnter2D(*heroBox);
  Until([&] { return manager->currentMap->PendingSectionCount() == 0; });
  ASSERT_EQ(manager->currentMap->listCheckpointObj.size(), 2u);
  EXPECT_TRUE(log.Contains("section 'Checkpoint/Map 1/Check Point 1' does not exist", engine::LogLevel::Error));
  EXPECT_FALSE(manager->IsInFirstCheckpointSection());
}

}  // namespace
