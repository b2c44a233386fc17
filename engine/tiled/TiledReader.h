#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/tiled/TiledLimits.h"
#include "engine/tiled/TiledMap.h"

namespace engine::tiled {

/// Reads a file the map names (an external tileset, an object template) by its path inside the
/// asset folder. False with `error` set when it cannot be read.
using FileReader = std::function<bool(const std::string& file, std::string& text, std::string& error)>;

/// Reads an orthogonal map saved by the Tiled editor in its JSON format (.tmj/.json), with its
/// external tilesets (.tsj) and object templates (.tx/.tj) merged in, following Tiled's rules:
/// flip bits of tile ids are cleared and 0 is empty; objects take their class from "class" or the
/// older "type"; "version" may be text or a number; coordinates are doubles; group offsets add up;
/// members this reader does not know are ignored; paths resolve relative to the file naming them
/// and may not leave the asset folder. Everything is bounded by `Limits`.
///
/// Pure: no scene, no log, no file access except through the reader given, so it may run on the
/// asset worker thread. Fails on the first fault with one message naming the file, the layer path
/// and the object.
class TiledReader {
 public:
  explicit TiledReader(FileReader read, Limits limits = {}) : read_(std::move(read)), limits_(limits) {}

  /// `text` is the contents of `file`. False with error() set on the first fault.
  bool Read(std::string_view text, std::string file, Map& out);
  const std::string& error() const { return error_; }

 private:
  bool ParseFile(std::string_view text, const std::string& file, nlohmann::json& out);
  bool ReadTilesets(const nlohmann::json& document);
  bool ReadTileset(const nlohmann::json& node, const std::string& file, Tileset& out);
  bool ReadLayers(const nlohmann::json& list, int depth, double offsetX, double offsetY, std::vector<Layer>& out);
  bool ReadLayer(const nlohmann::json& node, int depth, double offsetX, double offsetY, std::vector<Layer>& out);
  bool ReadTileLayer(const nlohmann::json& node, Layer& layer);
  bool ReadChunks(const nlohmann::json& node, const nlohmann::json& chunks, Layer& layer);
  bool ReadObject(const nlohmann::json& node, double offsetX, double offsetY, Object& out);
  bool ReadObjectFields(const nlohmann::json& node, const std::string& file, Object& out);
  bool FindTemplate(const std::string& path, const Object*& out);
  bool CheckGids(const Layer& layer);
  bool Fail(std::string detail);

  FileReader read_;
  Limits limits_;
  Map* map_ = nullptr;
  std::string error_;
  std::vector<std::string_view> layerPath_;  // names of the layers being read, outermost first
  const Object* object_ = nullptr;           // the object being read, for messages
  std::map<std::string, Object, std::less<>> templates_;
  int layerCount_ = 0;
  int objectCount_ = 0;
};

}  // namespace engine::tiled
