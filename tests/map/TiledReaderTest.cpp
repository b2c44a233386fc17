/*
 * Feeds map documents to TiledReader and checks the map it builds or the error it gives. Most
 * tests take the small valid BaseMap, change the part they are about, and read it through the
 * fixture, which serves other files from memory and keeps the resulting map and error text. The
 * first half covers what the reader accepts, such as tile encodings, class names, offsets, paths,
 * templates and chunks. The rest covers broken documents and the limits on size and nesting.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/tiled/TiledReader.h"

namespace {

using engine::tiled::Limits;
using engine::tiled::Map;
using engine::tiled::TiledReader;
using Json = nlohmann::json;

// A small valid map: one 4x2 tile layer over a one-tile-per-gid tileset of 3 tiles.
Json BaseMap() {
  // The tile layer is the only layer, so a layer that a test appends is found at index 1. The
  // tileset covers gids 1 to 3, the bottom row uses all of them, and 0 is an empty cell.
  return Json{{"type", "map"},
              {"version", "1.10"},
              {"orientation", "orthogonal"},
              {"width", 4},
              {"height", 2},
              {"tilewidth", 32},
              {"tileheight", 32},
              {"tilesets", Json::array({Json{{"firstgid", 1}, {"name", "ground"}, {"tilecount", 3}, {"columns", 3}}})},
              {"layers", Json::array({Json{{"type", "tilelayer"},
                                           {"name", "Ground"},
                                           {"width", 4},
                                           {"height", 2},
                                           {"data", {0, 0, 0, 0, 1, 1, 2, 3}}}})}};
}

Json ObjectLayer(std::string name, Json objects) {
  return Json{{"type", "objectgroup"}, {"name", std::move(name)}, {"objects", std::move(objects)}};
}

// `files` and `limits` are set by a test before it calls Read; `map` and `error` hold the result
// of the latest call.
class TiledReaderTest : public ::testing::Test {
 protected:
  bool Read(const Json& document) { return Read(document.dump()); }
  bool Read(const std::string& text) {
    // Stands in for the disk: paths are looked up exactly as the reader asks for them, so a
    // wrongly resolved path shows up as an absent file. On failure the reason goes into `failure`
    // and the result is false.
    TiledReader reader(
        [this](const std::string& file, std::string& out, std::string& failure) {
          const auto it = files.find(file);
          if (it == files.end()) {
            failure = "no such file";
            return false;
          }
          out = it->second;
          return true;
        },
        limits);
    // The path given here is the one errors mention, and its folder "Map" is where relative paths
    // in the document start.
    const bool ok = reader.Read(text, "Map/Map 1.tmj", map);
    // Copied out because the reader is gone when this function returns, while the tests still need
    // the text.
    error = reader.error();
    return ok;
  }

  std::map<std::string, std::string> files;
  Limits limits;
  Map map;
  std::string error;
};

TEST_F(TiledReaderTest, ReadsTilesRowByRowWithFlipBitsCleared) {
  Json document = BaseMap();
  // Tiled keeps flip and rotation marks in the top four bits of a gid. With those cleared,
  // 0x80000001 becomes 1, 0x40000002 becomes 2 and 0x20000003 becomes 3. If they stayed, the gids
  // would fall far outside the tileset.
  document["layers"][0]["data"] = {0x80000001u, 0, 0x40000002u, 0x20000003u, 1, 0x10000001u, 2, 3};
  ASSERT_TRUE(Read(document)) << error;
  const auto& layer = map.layers.at(0);
  EXPECT_EQ(layer.TileAt(0, 0), 1u);
  EXPECT_EQ(layer.TileAt(1, 0), 0u);
  EXPECT_EQ(layer.TileAt(2, 0), 2u);
  EXPECT_EQ(layer.TileAt(3, 0), 3u);
  // Column 1 of row 1 is entry 1 * 4 + 1 = 5 of the data, which is 0x10000001 and so tests the
  // fourth bit.
  EXPECT_EQ(layer.TileAt(1, 1), 1u);
}

// The data is one text instead of an array. A layer of 4 by 2 cells with 4 bytes per gid needs 32
// bytes once decoded.
TEST_F(TiledReaderTest, ReadsBase64TileDataLikeCsv) {
  Json document = BaseMap();
  // Eight little-endian gids 0,0,0,0,1,1,2,3.
  document["layers"][0]["encoding"] = "base64";
  document["layers"][0]["data"] = "AAAAAAAAAAAAAAAAAAAAAAEAAAABAAAAAgAAAAMAAAA=";
  ASSERT_TRUE(Read(document)) << error;
  EXPECT_EQ(map.layers[0].tiles, (std::vector<std::uint32_t>{0, 0, 0, 0, 1, 1, 2, 3}));
}

TEST_F(TiledReaderTest, FollowsTheEditorsConventions) {
  struct Case {
    const char* what;
    Json object;
    std::string className;
    double x, y;
  };
  // An object without x or y is read as standing at 0, which the third and last cases depend on.
  const Case cases[] = {
      {"class from 'type' (files before 1.9)", {{"id", 1}, {"type", "Coin"}, {"x", 3}, {"y", 4}}, "Coin", 3, 4},
      {"class from 'class' (1.9)", {{"id", 2}, {"class", "Coin"}, {"x", 3}, {"y", 4}}, "Coin", 3, 4},
      {"'class' wins over 'type'", {{"id", 3}, {"class", "Coin"}, {"type", "Old"}}, "Coin", 0, 0},
      {"doubles for coordinates", {{"id", 4}, {"type", "Star"}, {"x", 12.75}, {"y", 0.5}}, "Star", 12.75, 0.5},
      {"unknown members ignored", {{"id", 5}, {"type", "Star"}, {"future", {{"a", 1}}}, {"x", 1}}, "Star", 1, 0},
  };
  for (const Case& c : cases) {
    Json document = BaseMap();
    document["layers"].push_back(ObjectLayer("Frame", Json::array({c.object})));
    ASSERT_TRUE(Read(document)) << c.what << ": " << error;
    // Index 1 is the appended object layer, after the tile layer of BaseMap.
    const auto& object = map.layers.at(1).objects.at(0);
    EXPECT_EQ(object.className, c.className) << c.what;
    EXPECT_DOUBLE_EQ(object.x, c.x) << c.what;
    EXPECT_DOUBLE_EQ(object.y, c.y) << c.what;
  }
}

TEST_F(TiledReaderTest, AcceptsTheVersionAsTextOrNumberAndSkipsUnknownLayerKinds) {
  // The version may be text, a fraction or a whole number, and none of these may stop the map from
  // loading.
  for (const Json& version : {Json("1.10"), Json(1.2), Json(1)}) {
    Json document = BaseMap();
    document["version"] = version;
    document["unknownTopLevel"] = Json::array({1, 2});
    // A layer of a kind the reader does not know is left out of the result rather than refused, so
    // the map still has one layer below.
    document["layers"].push_back(Json{{"type", "hologram"}, {"name", "From the future"}});
    ASSERT_TRUE(Read(document)) << version << ": " << error;
    EXPECT_EQ(map.layers.size(), 1u);
  }
}

// Offsets of all enclosing groups and of the layer itself are added to the object's position.
// "Inner" has no vertical offset, which counts as 0.
TEST_F(TiledReaderTest, AddsUpGroupOffsets) {
  Json document = BaseMap();
  Json inner = ObjectLayer("Coins", Json::array({Json{{"id", 7}, {"type", "Coin"}, {"x", 5}, {"y", 5}}}));
  inner["offsetx"] = 1.5;
  inner["offsety"] = 2;
  document["layers"].push_back(Json{{"type", "group"},
                                    {"name", "Check Point 0"},
                                    {"offsetx", 10},
                                    {"offsety", 20},
                                    {"layers", Json::array({Json{{"type", "group"},
                                                                 {"name", "Inner"},
                                                                 {"offsetx", 100},
                                                                 {"layers", Json::array({inner})}}})}});
  ASSERT_TRUE(Read(document)) << error;
  const auto* group = map.FindGroup("Check Point 0");
  ASSERT_NE(group, nullptr);
  const auto& object = group->layers.at(0).layers.at(0).objects.at(0);
  // x is 5 + 1.5 + 100 + 10 = 116.5 and y is 5 + 2 + 20 = 27. The sums are exact in binary, so
  // comparing doubles this way is stable.
  EXPECT_DOUBLE_EQ(object.x, 5 + 1.5 + 100 + 10);
  EXPECT_DOUBLE_EQ(object.y, 5 + 2 + 20);
}

// Each path starts from the folder of the file that names it. The image is named by
// Map/tilesets/world.tsj, so its two steps up lead to the asset root, while the music is named by
// the map in Map and needs only one.
TEST_F(TiledReaderTest, ResolvesPathsRelativeToTheFileNamingThem) {
  files["Map/tilesets/world.tsj"] =
      Json{{"type", "tileset"}, {"name", "world"}, {"tilecount", 3}, {"tiles", Json::array({Json{{"id", 0}, {"image", "../../art/world/ground.svg"}}})}}.dump();
  Json document = BaseMap();
  document["tilesets"] = Json::array({Json{{"firstgid", 1}, {"source", "tilesets/world.tsj"}}});
  document["properties"] = Json::array({Json{{"name", "music"}, {"type", "file"}, {"value", "../Audio/theme.ogg"}}});
  ASSERT_TRUE(Read(document)) << error;
  EXPECT_EQ(map.tilesets.at(0).source, "Map/tilesets/world.tsj");
  EXPECT_EQ(map.tilesets.at(0).tiles.at(0).image, "art/world/ground.svg");
  EXPECT_EQ(map.properties.at(0).value, "Audio/theme.ogg");
}

// The object on the map has no class and no size, so these come from the template, while its
// position is its own. Properties are merged by name: `label` is replaced and
// `CheckPoint1.factorMeter` is kept.
TEST_F(TiledReaderTest, MergesObjectTemplatesUnderTheObjectsOwnValues) {
  files["templates/Post.tx"] =
      Json{{"type", "template"},
           {"object", {{"type", "CheckPoint1"}, {"width", 32}, {"height", 64},
                       {"properties", Json::array({Json{{"name", "CheckPoint1.factorMeter"}, {"type", "int"}, {"value", 50}},
                                                   Json{{"name", "label"}, {"type", "string"}, {"value", "base"}}})}}}}
          .dump();
  Json document = BaseMap();
  document["layers"].push_back(ObjectLayer(
      "Frame", Json::array({Json{{"id", 9}, {"template", "../templates/Post.tx"}, {"x", 64}, {"y", 32},
                                 {"properties", Json::array({Json{{"name", "label"}, {"type", "string"}, {"value", "own"}}})}}})));
  ASSERT_TRUE(Read(document)) << error;
  const auto& object = map.layers.at(1).objects.at(0);
  EXPECT_EQ(object.className, "CheckPoint1");
  EXPECT_DOUBLE_EQ(object.width, 32);
  EXPECT_DOUBLE_EQ(object.x, 64);
  // Two and not three: the object's `label` takes the place of the template's instead of being
  // added next to it.
  ASSERT_EQ(object.properties.size(), 2u);
  EXPECT_EQ(engine::tiled::FindProperty(object.properties, "CheckPoint1.factorMeter")->value, 50);
  EXPECT_EQ(engine::tiled::FindProperty(object.properties, "label")->value, "own");
}

TEST_F(TiledReaderTest, JoinsTheChunksOfAnInfiniteMap) {
  Json document = BaseMap();
  document["infinite"] = true;
  // The whole layer is replaced, so it has no width, height or data of its own; the reader must
  // work these out from the chunks.
  document["layers"][0] = Json{{"type", "tilelayer"},
                               {"name", "Ground"},
                               {"chunks", Json::array({Json{{"x", -2}, {"y", 0}, {"width", 2}, {"height", 1}, {"data", {1, 2}}},
                                                       Json{{"x", 1}, {"y", 1}, {"width", 1}, {"height", 1}, {"data", {3}}}})}};
  ASSERT_TRUE(Read(document)) << error;
  const auto& layer = map.layers.at(0);
  // The chunks span columns -2 to 1 and rows 0 to 1, which gives an origin of (-2, 0) and a size
  // of 4 by 2.
  EXPECT_EQ(layer.originX, -2);
  EXPECT_EQ(layer.originY, 0);
  EXPECT_EQ(layer.width, 4);
  EXPECT_EQ(layer.height, 2);
  // Cells that no chunk covers are 0. The 3 at column 1, row 1 lands at index (1 + 2) + 1 * 4 = 7,
  // the last one.
  EXPECT_EQ(layer.tiles, (std::vector<std::uint32_t>{1, 2, 0, 0, 0, 0, 0, 3}));
}

// Every fault is named with the file, the layer and the object where there is one.
TEST_F(TiledReaderTest, RefusesBrokenMapsWithAMessageNamingWhere) {
  struct Case {
    const char* what;
    std::function<void(Json&)> edit;
    std::vector<std::string> expected;
  };
  // Builds an edit that adds one object with the given properties. Its id 4 and name "Post" are
  // what the messages must show as "object 4 ('Post')".
  const auto object = [](Json properties) {
    return [properties](Json& d) {
      d["layers"].push_back(ObjectLayer("Frame", Json::array({Json{{"id", 4}, {"name", "Post"}, {"type", "CheckPoint1"},
                                                                   {"properties", properties}}})));
    };
  };
  // Places are worked out from the data: entry 7 in a layer 4 wide is column 3, row 1, and 4 by 2
  // cells need 8 tiles, not 2. From the folder "Map" a single ".." reaches the asset root, so
  // "../../x.tsj" already leaves it. The first tileset covers gids 1 to 3, so one starting at 2
  // falls inside it.
  const Case cases[] = {
      {"not a map", [](Json& d) { d["type"] = "tileset"; }, {"Map/Map 1.tmj", "not a map"}},
      {"isometric", [](Json& d) { d["orientation"] = "isometric"; }, {"only orthogonal"}},
      {"no tile size", [](Json& d) { d.erase("tilewidth"); }, {"tilewidth"}},
      {"gid outside every tileset", [](Json& d) { d["layers"][0]["data"][7] = 9; },
       {"layer 'Ground'", "column 3, row 1", "gid 9"}},
      {"compressed data", [](Json& d) {
         d["layers"][0]["encoding"] = "base64";
         d["layers"][0]["compression"] = "zlib";
         d["layers"][0]["data"] = "eJw=";
       }, {"compressed (zlib)", "CSV"}},
      {"short data", [](Json& d) { d["layers"][0]["data"] = {1, 2}; }, {"holds 2 tiles, not 8"}},
      {"text for a width", [](Json& d) { d["width"] = "wide"; }, {"'width' should be an integer, not text"}},
      {"property of the wrong type", object(Json::array({Json{{"name", "CheckPoint1.factorMeter"}, {"type", "int"}, {"value", "fifty"}}})),
       {"layer 'Frame'", "object 4 ('Post')", "property 'CheckPoint1.factorMeter'", "not an integer"}},
      {"file leaving the assets", object(Json::array({Json{{"name", "sound"}, {"type", "file"}, {"value", "../../../etc/passwd"}}})),
       {"object 4", "outside the asset folder"}},
      {"tileset leaving the assets", [](Json& d) { d["tilesets"] = Json::array({Json{{"firstgid", 1}, {"source", "../../x.tsj"}}}); },
       {"outside the asset folder"}},
      {"missing tileset file", [](Json& d) { d["tilesets"] = Json::array({Json{{"firstgid", 1}, {"source", "none.tsj"}}}); },
       {"cannot read the tileset 'Map/none.tsj'"}},
      {"overlapping tilesets", [](Json& d) { d["tilesets"].push_back(Json{{"firstgid", 2}, {"tilecount", 1}}); },
       {"inside the tileset before it"}},
  };
  for (const Case& c : cases) {
    // A new document for each case, so that one edit does not carry over into the next.
    Json document = BaseMap();
    c.edit(document);
    EXPECT_FALSE(Read(document)) << c.what;
    for (const std::string& part : c.expected) EXPECT_NE(error.find(part), std::string::npos) << c.what << ": " << error;
  }
}

TEST_F(TiledReaderTest, RefusesTextThatIsNotJsonWithItsLine) {
  // The text is wrapped in std::string because a bare literal converts equally well to Json and to
  // std::string, which would make the call to Read ambiguous.
  EXPECT_FALSE(Read(std::string("{\n  \"width\": 4,\n  oops\n}")));
  EXPECT_NE(error.find("Map 'Map/Map 1.tmj'"), std::string::npos) << error;
  EXPECT_NE(error.find("line 3"), std::string::npos) << error;
  // This is valid JSON, but its top level is an array, so it gets a message of its own.
  EXPECT_FALSE(Read(std::string("[1, 2]")));
  EXPECT_NE(error.find("does not hold a JSON object"), std::string::npos) << error;
  // A double ends near 1.8e308, so this exponent cannot be stored and must be reported instead of
  // becoming infinity.
  EXPECT_FALSE(Read(std::string(R"({"width": 4, "height": 1e3080})")));
  EXPECT_NE(error.find("a number too large"), std::string::npos) << error;
}

TEST_F(TiledReaderTest, StopsAtItsLimits) {
  struct Case {
    const char* what;
    std::function<void(Limits&)> limit;
    // Changes the document so that it goes past the limit; it does nothing where BaseMap is
    // already too big.
    std::function<void(Json&)> edit;
    const char* expected;
  };
  // Wraps an empty object layer in `depth` groups from the inside out, so the leaf ends up at
  // level depth + 1.
  const auto nested = [](int depth) {
    return [depth](Json& d) {
      Json layer = ObjectLayer("Leaf", Json::array());
      for (int i = 0; i < depth; ++i) layer = Json{{"type", "group"}, {"name", "G"}, {"layers", Json::array({layer})}};
      d["layers"].push_back(layer);
    };
  };
  // Each limit is set just low enough to be passed. Three groups put the leaf at level 4 where 3
  // are allowed. Groups count as layers too, so the tile layer, two groups and the leaf make 4
  // against a limit of 2. The tile layer has 8 cells against 4.
  const Case cases[] = {
      {"file size", [](Limits& l) { l.maxFileBytes = 100; }, [](Json&) {}, "larger than 100 bytes"},
      {"group depth", [](Limits& l) { l.maxLayerDepth = 3; }, nested(3), "deeper than 3 levels"},
      {"layer count", [](Limits& l) { l.maxLayers = 2; }, nested(2), "more than 2 layers"},
      {"object count", [](Limits& l) { l.maxObjects = 1; },
       [](Json& d) { d["layers"].push_back(ObjectLayer("Frame", Json::array({Json{{"id", 1}}, Json{{"id", 2}}}))); },
       "more than 1 objects"},
      {"layer cells", [](Limits& l) { l.maxLayerCells = 4; }, [](Json&) {}, "more than 4 cells"},
      {"property nesting", [](Limits& l) { l.maxValueDepth = 2; },
       [](Json& d) { d["properties"] = Json::array({Json{{"name", "p"}, {"type", "class"}, {"value", {{"a", {{"b", 1}}}}}}}); },
       "deeper than 2 levels"},
  };
  for (const Case& c : cases) {
    // Back to the defaults first, so that only the limit of this case is tightened.
    limits = Limits{};
    c.limit(limits);
    Json document = BaseMap();
    c.edit(document);
    EXPECT_FALSE(Read(document)) << c.what;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
  }
  // With default limits the same base map loads, which shows that the refusals above came from the
  // lowered limits or the edits and not from BaseMap.
  limits = Limits{};
  ASSERT_TRUE(Read(BaseMap())) << error;
}

}  // namespace
