/*
 * Loads maps as prefabs, places them in a world and looks at the objects that come out. A map path
 * gives the frame with its fixed pieces and ground, while a checkpoint path gives one section
 * taken from the same map file. The tests also cover properties that override template values, and
 * the difference between a broken map, which logs one message, and an absent one, which logs
 * nothing. Each test writes its map before the first load.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/TilemapRenderer.h"
#include "game/core/map/CheckPoint1.h"
#include "game/core/map/EndMap.h"
#include "game/core/map/Map.h"
#include "game/core/map/PreloadCheckpoint.h"
#include "game/core/map/StartPoint.h"
#include "tests/map/MapFixture.h"

namespace {

using maptest::MapWorldTest;
using maptest::PlayableMap;
using nlohmann::json;

class MapLoadTest : public MapWorldTest {
 protected:
  // Gives null when the path loads no prefab, which the tests for broken maps and absent sections
  // rely on. Otherwise the new object has no parent.
  engine::GameObject* Build(const std::string& path) {
    auto prefab = engine::Assets::Get().Load<engine::Prefab>(path);
    return prefab ? prefab->Instantiate(nullptr) : nullptr;
  }
};

TEST_F(MapLoadTest, TheFrameHoldsTheFixedPiecesAndMergedGround) {
  WriteMap(1, PlayableMap(2).Json());
  engine::GameObject* root = Build("Map/Map 1");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name(), "Map 1");
  Map* map = root->GetComponent<Map>();
  ASSERT_NE(map, nullptr);
  ASSERT_TRUE(map->startPoint);
  // The builder wrote this object in pixels from the top left: x (2 - 0.5) * 32 = 48 and y (12 -
  // 3.5) * 32 = 272. Getting (2, 3) back shows that the loader undoes the scale, the flipped y
  // axis and the corner origin.
  EXPECT_FLOAT_EQ(map->startPoint->StartPosition().x, 2);
  EXPECT_FLOAT_EQ(map->startPoint->StartPosition().y, 3);
  EXPECT_TRUE(map->endMap);

  engine::GameObject* ground = root->FindChild("Ground");
  ASSERT_NE(ground, nullptr);
  std::vector<engine::BoxCollider2D*> boxes;
  ground->GetComponents(boxes);
  // Two rows of one run each, the top row drawn with another tile: still one box per row shape.
  ASSERT_EQ(boxes.size(), 1u);
  // Two sections give a map 30 * 2 + 20 = 80 tiles wide, with ground two rows thick. The offset is
  // the middle of the box, so a box from (0, 0) to (80, 2) has (40, 1).
  EXPECT_EQ(boxes[0]->size(), engine::Vec2(80, 2));
  EXPECT_EQ(boxes[0]->offset(), engine::Vec2(40, 1));
  EXPECT_EQ(ground->layer(), 6);
  auto* grid = ground->GetComponent<engine::TilemapRenderer>();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->columns(), 80);
  EXPECT_EQ(grid->rows(), 12);
  // Grid rows count up from the bottom, unlike the rows in the file. Rows 0 and 1 are ground, row
  // 2 is the first empty one, and -1 marks an empty cell.
  EXPECT_GE(grid->tile(0, 0), 0);
  EXPECT_EQ(grid->tile(0, 2), -1);

  // Sections are not part of the frame.
  EXPECT_EQ(root->FindChild("Check Point 0"), nullptr);
  std::vector<PreloadCheckpoint*> triggers;
  root->GetComponentsInChildren(triggers, true);
  // One trigger for two sections, because the first section has none placed before it.
  ASSERT_EQ(triggers.size(), 1u);
  EXPECT_EQ(triggers[0]->size, engine::Vec2(1, 8)) << "the drawn rectangle sizes the trigger";
  EXPECT_TRUE(triggers[0]->boxTrigger->isTrigger());
}

// Only Map 1's own file is written, yet each section loads under a path of its own. The section
// number is the last part of that path.
TEST_F(MapLoadTest, SectionsResolveIntoTheSameFile) {
  WriteMap(1, PlayableMap(2).Json());
  for (int section : {0, 1}) {
    engine::GameObject* root = Build("Checkpoint/Map 1/Check Point " + std::to_string(section));
    ASSERT_NE(root, nullptr) << section;
    EXPECT_EQ(root->name(), "Check Point " + std::to_string(section));
    EXPECT_NE(root->FindChild("Things"), nullptr);
    EXPECT_NE(root->GetComponentInChildren<FlagUp>(true), nullptr) << "the section's Thing";
  }
  // Capturing starts after the two good loads, so the log can only hold lines from the section
  // that does not exist.
  engine::LogCapture log;
  EXPECT_EQ(Build("Checkpoint/Map 1/Check Point 2"), nullptr) << "a section the file lacks is missing";
  EXPECT_TRUE(log.Lines().empty()) << "missing is not an error of the loader";
}

// Properties are named Component.field, with an optional part before a colon, as in
// "Flag:FlagUp.poin". The map already holds one CheckPoint1 and one EndMap without properties, so
// the added ones can be compared with untouched ones.
TEST_F(MapLoadTest, CustomPropertiesOverrideTheTemplatesTuning) {
  auto map = PlayableMap(2);
  map.Place(-1, "CheckPoint1", 40, 4, 1, 4, json::array({{{"name", "CheckPoint1.factorMeter"}, {"type", "int"}, {"value", 75}}}));
  map.Place(-1, "EndMap", 70, 7, 1, 10, json::array({{{"name", "Flag:FlagUp.poin"}, {"type", "float"}, {"value", 2.5}}}));
  WriteMap(1, map.Json());
  engine::GameObject* root = Build("Map/Map 1");
  ASSERT_NE(root, nullptr);
  std::vector<CheckPoint1*> posts;
  root->GetComponentsInChildren(posts, true);
  ASSERT_EQ(posts.size(), 2u);
  // The first post comes from PlayableMap and keeps the template's 50; only the one placed here
  // gets 75.
  EXPECT_EQ(posts[0]->factorMeter, 50);
  EXPECT_EQ(posts[1]->factorMeter, 75);
  std::vector<FlagUp*> flags;
  root->GetComponentsInChildren(flags, true);
  // One flag for each EndMap. The "Thing" objects carry a FlagUp too, but they sit in sections and
  // so are not in the frame.
  ASSERT_EQ(flags.size(), 2u);
  EXPECT_FLOAT_EQ(flags[1]->poin, 2.5f);
}

// A map that cannot load names its file and the object at fault, and leaves nothing in the scene.
TEST_F(MapLoadTest, BadMapsFailWithAMessageNamingTheFileAndObject) {
  struct Case {
    const char* what;
    std::function<std::string()> write;  // returns the text of Map 1
    // Every part must occur in the same message.
    std::vector<std::string> expected;
  };
  // Applies one edit to a good map and gives its text. The cases deal in text rather than JSON so
  // that one of them can hold text that does not parse.
  const auto with = [](std::function<void(maptest::TiledMapBuilder&)> edit) {
    return [edit] {
      auto map = PlayableMap(2);
      edit(map);
      return map.Json().dump();
    };
  };
  // An object in a section is reported with the path of its layers: the builder puts it in the
  // layer "Things" of the group "Check Point 0", hence 'Check Point 0/Things'. The frame's layer
  // has no group above it and is named alone.
  const Case cases[] = {
      {"bad JSON", [] { return std::string("{\"type\": \"map\",\n  \"width\": 3,,\n}"); }, {"Map/Map 1.tmj", "not valid JSON", "line 2"}},
      {"unknown class", with([](auto& m) { m.Place(-1, "Goombaa", 5, 3); }), {"Map/Map 1.tmj", "layer 'Frame'", "('Goombaa')", "unknown class 'Goombaa'"}},
      {"object without class", with([](auto& m) { m.Place(-1, "", 5, 3); }), {"layer 'Frame'", "has no class"}},
      {"bad value", with([](auto& m) {
         m.Place(0, "CheckPoint1", 5, 3, 1, 4, json::array({{{"name", "CheckPoint1.factorMeter"}, {"type", "string"}, {"value", "many"}}}));
       }), {"Map/Map 1.tmj", "layer 'Check Point 0/Things'", "('CheckPoint1')", "factorMeter"}},
      {"unknown field", with([](auto& m) {
         m.Place(-1, "CheckPoint1", 5, 3, 1, 4, json::array({{{"name", "CheckPoint1.speed"}, {"type", "int"}, {"value", 3}}}));
       }), {"('CheckPoint1')", "speed"}},
      {"badly named property", with([](auto& m) {
         m.Place(-1, "CheckPoint1", 5, 3, 1, 4, json::array({{{"name", "factorMeter"}, {"type", "int"}, {"value", 3}}}));
       }), {"('CheckPoint1')", "Component.field"}},
      {"bad background", with([](auto& m) { m.Property("indexBackground", "string", "blue"); }), {"Map/Map 1.tmj", "indexBackground"}},
  };
  for (const Case& c : cases) {
    WriteFile("Map/Map 1.tmj", c.write());
    engine::Assets::Get().SetRoot(assetRoot());  // forget the previous case
    // Counted before the load, so objects left behind by a map that failed halfway would show up
    // as a difference.
    const std::size_t objects = world().scene().objectCount();
    engine::LogCapture log;
    EXPECT_EQ(Build("Map/Map 1"), nullptr) << c.what;
    EXPECT_EQ(world().scene().objectCount(), objects) << c.what;
    // Exactly one message per broken map. This has to be an ASSERT, since the loop below reads the
    // first line. The capture is made anew for each case, so lines do not add up.
    ASSERT_EQ(log.Lines().size(), 1u) << c.what;
    for (const std::string& part : c.expected) {
      EXPECT_NE(log.Lines()[0].text.find(part), std::string::npos) << c.what << ": " << log.Lines()[0].text;
    }
  }
}

// Map 77 is not written, and asking for it must give null quietly, so callers can probe for a map
// without filling the log.
TEST_F(MapLoadTest, AMissingMapIsNoneWithoutAnError) {
  engine::LogCapture log;
  EXPECT_EQ(engine::Assets::Get().Load<engine::Prefab>("Map/Map 77"), nullptr);
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
