// Checks maps before they ship: mapcheck [--assets DIR] [Map/Map N ...] (every map under Map/ when
// none is named). Prints each problem and exits 1 when a map has an error.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/World.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "game/app/GameScene.h"
#include "game/core/map/MapAssets.h"
#include "game/core/map/MapCheck.h"

// The exit code is 2 for bad arguments, 1 when a map fails or no map is found, and 0 otherwise.
int main(int argc, char** argv) {
  std::string assets;
  std::vector<std::string> maps;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // The value is taken only when one follows, so a trailing --assets falls into the next branch
    // and ends with the usage text.
    if (arg == "--assets" && i + 1 < argc) {
      assets = argv[++i];
    } else if (arg.rfind("--", 0) == 0) {
      std::fprintf(stderr, "usage: mapcheck [--assets DIR] [Map/Map N ...]\n");
      return 2;
    } else {
      maps.emplace_back(arg);
    }
  }
  engine::Log::SetConsoleEnabled(false);
  GameScene::RegisterAll();
  engine::World world;
  // The root is changed before ShippedMaps and CheckMap run, so that both work on the given
  // directory.
  if (!assets.empty()) engine::Assets::Get().SetRoot(assets);
  if (maps.empty()) maps = ShippedMaps();
  // An empty list has to fail here, because the loop below would run zero times and report
  // success.
  if (maps.empty()) {
    std::fprintf(stderr, "mapcheck: no maps under %s/Map\n", engine::Assets::Get().root().string().c_str());
    return 1;
  }
  int failed = 0;
  for (const std::string& map : maps) {
    const MapCheckReport report = CheckMap(map);
    // Warnings are printed but do not count: only report.ok() decides whether a map adds to
    // `failed`.
    for (const std::string& warning : report.warnings) std::printf("warning: %s\n", warning.c_str());
    for (const std::string& error : report.errors) std::printf("error: %s\n", error.c_str());
    std::printf("%s %s\n", report.ok() ? "ok  " : "FAIL", map.c_str());
    if (!report.ok()) ++failed;
  }
  std::printf("%zu maps checked, %d failed\n", maps.size(), failed);
  return failed == 0 ? 0 : 1;
}
