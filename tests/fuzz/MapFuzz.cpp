// The map reader's fuzz target (libFuzzer's entry point): any bytes as a map file must give a map
// or an error, never a crash, a hang or a leak. Built as a fuzzer by scripts/fuzz-map, and run over
// the seed corpus by the test suite.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/tiled/TileRects.h"
#include "engine/tiled/TiledReader.h"

namespace {

// The files a fuzzed map may name: one tileset and one object template, both valid, so the
// merging paths run too.
bool ReadNamedFile(const std::string& file, std::string& text, std::string& error) {
  if (file == "Map/tilesets/world1.tsj") {
    text = R"({"type":"tileset","name":"world1","tilecount":3,"columns":0,
               "tiles":[{"id":0,"image":"../../art/world/ground.svg"},{"id":2,"type":"Brick"}]})";
    return true;
  }
  if (file == "Map/Post.tx") {
    text = R"({"type":"template","object":{"type":"CheckPoint1","width":32,"height":64,
               "properties":[{"name":"CheckPoint1.factorMeter","type":"int","value":50}]}})";
    return true;
  }
  error = "no such file";
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::tiled::Limits limits;
  limits.maxLayerCells = 1u << 16;  // keeps each run fast; the bound itself is what is exercised
  engine::tiled::TiledReader reader(&ReadNamedFile, limits);
  engine::tiled::Map map;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!reader.Read(text, "Map/Map 1.tmj", map)) return 0;
  // What the game does next with the tiles: merge the solid ones into boxes.
  for (const auto& layer : map.layers) {
    if (layer.kind != engine::tiled::LayerKind::Tiles) continue;
    const auto boxes = engine::tiled::MergeSolidCells(layer.width, layer.height,
                                                      [&layer](int c, int r) { return layer.TileAt(c, r) != 0; });
    std::size_t cells = 0;
    for (const auto& box : boxes) cells += static_cast<std::size_t>(box.width) * static_cast<std::size_t>(box.height);
    if (cells > layer.tiles.size()) __builtin_trap();  // boxes may never cover more than the grid
  }
  return 0;
}
