#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "game/core/map/MapAssets.h"
#include "tests/support/WorldTest.h"

namespace maptest {

/// Writes maps the way the Tiled editor saves them, placed in tile units: x to the right from the
/// map's left edge, y up from its bottom edge, an object by its centre and size.
class TiledMapBuilder {
 public:
  static constexpr int kTile = 32;

  TiledMapBuilder(int width, int height) : width_(width), height_(height) {
    json_ = {{"type", "map"},          {"version", "1.10"},     {"tiledversion", "1.10.2"},
             {"orientation", "orthogonal"}, {"renderorder", "right-down"}, {"width", width},
             {"height", height},       {"tilewidth", kTile},    {"tileheight", kTile},
             {"infinite", false},      {"layers", nlohmann::json::array()},
             {"tilesets", nlohmann::json::array({nlohmann::json{
                              {"firstgid", 1}, {"name", "world"}, {"tilecount", 2}, {"columns", 0},
                              {"tilewidth", kTile}, {"tileheight", kTile},
                              {"tiles", nlohmann::json::array({nlohmann::json{{"id", 0}, {"image", "../art/world/ground.svg"}},
                                                               nlohmann::json{{"id", 1}, {"image", "../art/world/ground_top.svg"}}})}}})}};
  }

  /// A collidable ground layer filling the bottom `rows` rows between the columns (inclusive).
  TiledMapBuilder& Ground(int fromColumn, int toColumn, int rows = 2) {
    nlohmann::json data = nlohmann::json::array();
    for (int row = 0; row < height_; ++row) {
      for (int column = 0; column < width_; ++column) {
        const bool solid = row >= height_ - rows && column >= fromColumn && column <= toColumn;
        data.push_back(solid ? (row == height_ - rows ? 2 : 1) : 0);
      }
    }
    json_["layers"].push_back({{"type", "tilelayer"}, {"id", NextId()}, {"name", "Ground"}, {"width", width_},
                               {"height", height_}, {"data", data},
                               {"properties", nlohmann::json::array({{{"name", "collide"}, {"type", "bool"}, {"value", true}}})}});
    return *this;
  }

  /// Places an object of `className` centred at (x, y), in the frame (section -1) or a section.
  TiledMapBuilder& Place(int section, const std::string& className, float x, float y, float w = 1, float h = 1,
                         nlohmann::json properties = nlohmann::json::array()) {
    nlohmann::json object = {{"id", NextId()},
                             {"name", className},
                             {"type", className},
                             {"x", (x - w / 2) * kTile},
                             {"y", (height_ - (y + h / 2)) * kTile},
                             {"width", w * kTile},
                             {"height", h * kTile},
                             {"rotation", 0},
                             {"visible", true},
                             {"properties", std::move(properties)}};
    Layer(section)["objects"].push_back(std::move(object));
    return *this;
  }

  /// The object layer objects of that section go to (created on first use).
  nlohmann::json& Layer(int section) {
    nlohmann::json* list = &json_["layers"];
    if (section >= 0) {
      const std::string group = "Check Point " + std::to_string(section);
      nlohmann::json* found = nullptr;
      for (auto& layer : *list) {
        if (layer["name"] == group) found = &layer;
      }
      if (found == nullptr) {
        list->push_back({{"type", "group"}, {"id", NextId()}, {"name", group}, {"layers", nlohmann::json::array()}});
        found = &list->back();
      }
      list = &(*found)["layers"];
    }
    for (auto& layer : *list) {
      if (layer["type"] == "objectgroup") return layer;
    }
    list->push_back({{"type", "objectgroup"}, {"id", NextId()}, {"name", section < 0 ? "Frame" : "Things"},
                     {"objects", nlohmann::json::array()}});
    return list->back();
  }

  TiledMapBuilder& Property(const std::string& name, const std::string& type, nlohmann::json value) {
    json_["properties"].push_back({{"name", name}, {"type", type}, {"value", std::move(value)}});
    return *this;
  }

  const nlohmann::json& Json() const { return json_; }

 private:
  int NextId() { return nextId_++; }

  int width_, height_;
  int nextId_ = 1;
  nlohmann::json json_;
};

/// The smallest playable map: ground, a start, a flag and a castle, and `sections` sections (each
/// holding a "Thing", the tests' own template) with one preload trigger and one checkpoint before
/// each section after the first.
inline TiledMapBuilder PlayableMap(int sections = 2) {
  TiledMapBuilder map(30 * sections + 20, 12);
  map.Ground(0, 30 * sections + 19).Place(-1, "StartPoint", 2, 3);
  for (int k = 1; k < sections; ++k) {
    map.Place(-1, "PreloadCheckpoint", 30.0f * k - 10, 6, 1, 8);
    map.Place(-1, "CheckPoint1", 30.0f * k, 4, 1, 4);
  }
  for (int k = 0; k < sections; ++k) map.Place(k, "Thing", 30.0f * k + 15, 3);
  map.Place(-1, "EndMap", 30.0f * sections + 5, 7, 1, 10).Place(-1, "Casle", 30.0f * sections + 12, 3.5f, 1, 3);
  return map;
}

/// A fresh world reading assets from a folder of its own: the shipped templates and data tables,
/// plus the maps each test writes. Loads complete on the frame after they are asked for.
class MapWorldTest : public testsupport::WorldTest {
 public:
  void SetUp() override {
    WorldTest::SetUp();
    root_ = profileFolder() / "assets";
    const std::filesystem::path shipped = std::filesystem::path(QR_SOURCE_DIR) / "assets";
    std::filesystem::create_directories(root_ / "Map");
    std::filesystem::copy(shipped / "templates", root_ / "templates", std::filesystem::copy_options::recursive);
    std::filesystem::copy(shipped / "CSV", root_ / "CSV", std::filesystem::copy_options::recursive);
    // What the tests never write to is shared with the source tree.
    for (const char* folder : {"Skin", "anim", "art", "audio", "fonts"}) {
      if (std::filesystem::exists(shipped / folder)) std::filesystem::create_directory_symlink(shipped / folder, root_ / folder);
    }
    WriteFile("templates/test/Thing.json", R"({"name": "Thing", "components": [{"type": "FlagUp"}]})");
    RegisterMapAssets();
    engine::Assets::Get().SetRoot(root_);
    engine::Assets::Get().SetLockstep(true);
  }

  /// Copies a shipped map (and the tilesets maps share) into this test's asset folder.
  void UseShippedMap(int number) {
    const std::filesystem::path shipped = std::filesystem::path(QR_SOURCE_DIR) / "assets" / "Map";
    const std::string file = "Map " + std::to_string(number) + ".tmj";
    std::filesystem::copy_file(shipped / file, root_ / "Map" / file, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy(shipped / "tilesets", root_ / "Map" / "tilesets",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  }

  void WriteMap(int number, const nlohmann::json& map) { WriteFile("Map/Map " + std::to_string(number) + ".tmj", map.dump(1)); }
  void WriteFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories((root_ / path).parent_path());
    std::ofstream(root_ / path) << text;
  }
  const std::filesystem::path& assetRoot() const { return root_; }

 private:
  std::filesystem::path root_;
};

}  // namespace maptest
