/*
 * Runs CheckMap over maps that break one rule at a time, over pipe links, and over the maps the
 * game ships. Maps are built in memory, written as Map 1 into the test's own asset folder, and
 * then checked by asset path, so the check reads them as it would read real files. A fault is
 * recognised by a piece of its message in the report's errors.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/ComponentFields.h"
#include "engine/assets/ComponentRegistry.h"
#include "game/app/GameScene.h"
#include "game/core/map/MapCheck.h"
#include "tests/map/MapFixture.h"

namespace {

// Stands in for the level pieces' pipe, which lives in a room above the core.
class Pipe final : public engine::Component {
 public:
  int indexConnect = 0;
  QR_FIELDS(Pipe, indexConnect)
};

using maptest::MapWorldTest;
using maptest::PlayableMap;
using maptest::TiledMapBuilder;
using nlohmann::json;

// Puts each error on its own line, so a single search covers all messages and a failed test can
// print the whole list.
std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& line : lines) all += line + "\n";
  return all;
}

class MapCheckTest : public MapWorldTest {};

TEST_F(MapCheckTest, APlayableMapPasses) {
  WriteMap(1, PlayableMap(3).Json());
  const MapCheckReport report = CheckMap("Map/Map 1");
  EXPECT_TRUE(report.ok()) << Joined(report.errors);
}

TEST_F(MapCheckTest, EachRuleCatchesItsFault) {
  struct Case {
    const char* rule;
    // A function rather than a finished map, so each map is built only when its case runs.
    std::function<json()> map;
    std::string expected;
  };
  // Starts from a map that passes and applies one change, so the change is what the check should
  // report. `edit` and `sections` are captured by value because the returned function is called
  // after this one has returned.
  const auto edited = [](std::function<void(TiledMapBuilder&)> edit, int sections = 2) {
    return [edit, sections] {
      TiledMapBuilder map = PlayableMap(sections);
      edit(map);
      return map.Json();
    };
  };
  const auto pipe = [](int connect) {
    return json::array({{{"name", "Pipe.indexConnect"}, {"type", "int"}, {"value", connect}}});
  };
  // The builder can add pieces but not remove them, so the two cases about something absent lay
  // out their maps by hand. The others add to a good map: a second StartPoint gives "holds 2", and
  // section 3 next to sections 0 and 1 leaves 2 absent. A second preload trigger asks for section
  // 2 where the last is 1.
  const Case cases[] = {
      {"one start point", edited([](auto& m) { m.Place(-1, "StartPoint", 9, 3); }), "holds 2 StartPoint"},
      {"one flag", edited([](auto& m) { m.Place(-1, "EndMap", 40, 7, 1, 10); }), "holds 2 EndMap"},
      {"one castle", [] {
         TiledMapBuilder map(40, 12);
         map.Ground(0, 39).Place(-1, "StartPoint", 2, 3).Place(-1, "EndMap", 30, 7, 1, 10).Place(0, "Thing", 3, 3);
         return map.Json();
       }, "holds 0 Casle"},
      {"section 0 exists", [] {
         TiledMapBuilder map(40, 12);
         map.Ground(0, 39).Place(-1, "StartPoint", 2, 3).Place(-1, "EndMap", 30, 7, 1, 10).Place(-1, "Casle", 35, 3, 1, 3);
         return map.Json();
       }, "no group 'Check Point 0'"},
      {"sections without gaps", edited([](auto& m) { m.Place(3, "DoorCastle", 5, 3); }), "no group 'Check Point 2'"},
      {"every preload trigger has its section", edited([](auto& m) { m.Place(-1, "PreloadCheckpoint", 50, 6, 1, 8); }),
       "2 preload triggers ask for sections up to 2, but the last section is 1"},
      {"preload triggers sit in the frame", edited([](auto& m) { m.Place(1, "PreloadCheckpoint", 50, 6, 1, 8); }),
       "must sit in the frame"},
      {"checkpoints sit in the frame", edited([](auto& m) { m.Place(0, "CheckPoint1", 12, 4, 1, 4); }), "must sit in the frame"},
      {"classes are templates", edited([](auto& m) { m.Place(0, "Goomba", 12, 3); }), "unknown class 'Goomba'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    WriteMap(1, c.map());
    // Setting the root again drops what was loaded before. Each case rewrites the same file, so
    // without this the check could see the map of the previous case.
    engine::Assets::Get().SetRoot(assetRoot());
    const MapCheckReport report = CheckMap("Map/Map 1");
    EXPECT_FALSE(report.ok());
    EXPECT_NE(Joined(report.errors).find(c.expected), std::string::npos) << Joined(report.errors);
  }

  // Pipes: indexConnect is 0 (closed) or the 1-based position of a pipe of the map.
  engine::ComponentRegistry::Register<Pipe>();
  // Objects are placed by template name, so the class "Pipe" needs a template file in this test's
  // folder as well as the registered component.
  WriteFile("templates/test/Pipe.json", R"({"name": "Pipe", "components": [{"type": "Pipe"}]})");
  // The map holds two pipes, so 1 and 2 name a pipe, 3 is past the end and -1 is below the range.
  // The value sits on the second pipe, so 2 names that pipe itself and still passes.
  for (const auto& [connect, ok] : std::vector<std::pair<int, bool>>{{0, true}, {1, true}, {2, true}, {3, false}, {-1, false}}) {
    SCOPED_TRACE("indexConnect " + std::to_string(connect));
    auto map = PlayableMap(2);
    map.Place(-1, "Pipe", 20, 3, 2, 2);
    map.Place(-1, "Pipe", 25, 3, 2, 2);
    // A reference into the builder's own JSON, so the property lands in the map written below.
    // `back()` is the pipe placed last, at x 25.
    auto& objects = map.Layer(-1)["objects"];
    objects.back()["properties"] = pipe(connect);
    WriteMap(1, map.Json());
    engine::Assets::Get().SetRoot(assetRoot());
    const MapCheckReport report = CheckMap("Map/Map 1");
    if (ok) {
      EXPECT_TRUE(report.ok()) << Joined(report.errors);
    } else {
      EXPECT_NE(Joined(report.errors).find("names no pipe"), std::string::npos) << Joined(report.errors);
    }
  }
}

// The same check the map check command runs, over the maps the game ships.
TEST(ShippedMapsTest, EveryShippedMapPassesTheCheck) {
  engine::World world;
  GameScene::RegisterAll();  // shipped maps place every kind of game object
  engine::Assets::Get().SetRoot(std::filesystem::path(QR_SOURCE_DIR) / "assets");
  const std::vector<std::string> maps = ShippedMaps();
  // Stops here if the list is short: the next line reads the first element, and a loop over an
  // empty list would pass without checking anything.
  ASSERT_GE(maps.size(), 3u);
  EXPECT_EQ(maps[0], "Map/Map 1");
  for (const std::string& map : maps) {
    const MapCheckReport report = CheckMap(map);
    EXPECT_TRUE(report.ok()) << map << ":\n" << Joined(report.errors);
  }
}

}  // namespace
