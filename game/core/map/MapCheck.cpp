/*
 * Checks a map in two stages and collects the findings in one report. The first stage inspects the
 * loaded MapLayout: its pieces and sections, its pipe links and its tile pictures. If that
 * produced no errors, the second stage instantiates the frame and each section, turning captured
 * log errors into report entries. A separate function lists the map files of the asset folder in
 * numeric order.
 */
#include "game/core/map/MapCheck.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <system_error>

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "game/core/map/MapLayout.h"

namespace {

// Every placed object of a node and below, with whether it sits in a section.
void ForEachObject(const LayoutNode& node, const std::function<void(const PlacedObject&)>& visit) {
  // Visits a node's own objects before those of its children. The pointers handed out stay valid
  // as long as the layout is neither changed nor destroyed.
  for (const PlacedObject& object : node.objects) visit(object);
  for (const LayoutNode& child : node.children) ForEachObject(child, visit);
}

// A map asset's number ("Map/Map 12" -> 12) for ordering; unnumbered ones go last.
int NumberOf(const std::string& path) {
  const std::size_t space = path.rfind(' ');
  if (space == std::string::npos) return INT32_MAX;
  try {
    // stoi throws when the text after the last space is no number or does not fit an int; both
    // cases end up in the catch and sort last.
    return std::stoi(path.substr(space + 1));
  } catch (...) {
    return INT32_MAX;
  }
}

void CheckPipes(const MapLayout& layout, MapCheckReport& report) {
  std::vector<const PlacedObject*> pipes;
  // The pipes are gathered before any is checked, because the range test needs their total.
  ForEachObject(layout.frame, [&](const PlacedObject& o) {
    if (o.className == "Pipe") pipes.push_back(&o);
  });
  for (const PlacedObject* pipe : pipes) {
    const auto root = pipe->overrides.find("");
    // A pipe whose placement does not set indexConnect is skipped here and keeps what its template
    // says.
    if (root == pipe->overrides.end() || !root->contains("Pipe") || !(*root)["Pipe"].contains("indexConnect")) continue;
    const nlohmann::json& connect = (*root)["Pipe"]["indexConnect"];
    // A value that is not an integer becomes -1 and so fails the range test below. With 3 pipes, 0
    // to 3 pass while 4 and -1 are reported; the message prints the value as written.
    const int index = connect.is_number_integer() ? connect.get<int>() : -1;
    if (index < 0 || index > static_cast<int>(pipes.size())) {
      report.errors.push_back(pipe->where + ": indexConnect " + connect.dump() + " names no pipe (the map has " +
                              std::to_string(pipes.size()) + "; 0 means the pipe cannot be entered)");
    }
  }
}

void CheckPieces(const std::string& file, const MapLayout& layout, MapCheckReport& report) {
  // Counts by class over the frame and all sections, whereas preloads counts the triggers of the
  // frame alone.
  std::map<std::string, int> counts;
  int preloads = 0;
  const auto count = [&](const PlacedObject& o) { ++counts[o.className]; };
  ForEachObject(layout.frame, [&](const PlacedObject& o) {
    count(o);
    if (o.className == "PreloadCheckpoint") ++preloads;
  });
  for (const auto& section : layout.sections) {
    // A gap in the numbering is a null entry; it is reported further down.
    if (!section) continue;
    ForEachObject(*section, [&](const PlacedObject& o) {
      count(o);
      if (o.className == "PreloadCheckpoint" || o.className == "CheckPoint1") {
        report.errors.push_back(o.where + ": a " + o.className +
                                " must sit in the frame, not in a section (it outlives section rebuilds)");
      }
    });
  }
  for (const char* piece : {"StartPoint", "EndMap", "Casle"}) {
    // Indexing the map creates a zero for a class that was never seen, so a missing piece is
    // reported as "holds 0".
    if (counts[piece] != 1) {
      report.errors.push_back("Map '" + file + "': holds " + std::to_string(counts[piece]) + " " + piece +
                              " (exactly one wanted)");
    }
  }
  if (layout.sections.empty()) report.errors.push_back("Map '" + file + "': has no group 'Check Point 0'");
  for (std::size_t k = 0; k < layout.sections.size(); ++k) {
    if (!layout.sections[k]) {
      report.errors.push_back("Map '" + file + "': has no group 'Check Point " + std::to_string(k) +
                              "' although a later section exists (sections are numbered from 0 without gaps)");
    }
  }
  // Section 0 needs no trigger, so N triggers call for N + 1 sections. With sections 0 to 2, two
  // triggers fit, three are an error because section 3 does not exist, and one is a warning
  // because section 2 stays unloaded.
  if (static_cast<std::size_t>(preloads) + 1 > layout.sections.size()) {
    report.errors.push_back("Map '" + file + "': " + std::to_string(preloads) + " preload triggers ask for sections up to " +
                            std::to_string(preloads) + ", but the last section is " +
                            std::to_string(static_cast<int>(layout.sections.size()) - 1));
  } else if (static_cast<std::size_t>(preloads) + 1 < layout.sections.size()) {
    report.warnings.push_back("Map '" + file + "': sections after " + std::to_string(preloads) +
                              " are never loaded (one preload trigger per section after the first)");
  }
}

void CheckTiles(const std::string& file, const MapLayout& layout, MapCheckReport& report) {
  for (const std::string& sprite : layout.tileSprites) {
    // Sprite names have lost "art/" and ".svg": "art/world/ground.svg" is "world/ground" and
    // passes, while "art/ground.svg" is "ground" and draws the warning.
    if (sprite.find('/') == std::string::npos) {
      report.warnings.push_back("Map '" + file + "': tile picture '" + sprite + "' is not in an atlas folder of art/");
    }
  }
}

// Builds a template of the map and removes it again; a failure was logged by the build.
void CheckBuilds(const std::string& path, MapCheckReport& report) {
  // Must exist before the load, so that messages from both loading and instantiating are captured.
  engine::LogCapture log;
  const auto prefab = engine::Assets::Get().Load<engine::Prefab>(path);
  engine::GameObject* copy = prefab ? prefab->Instantiate(nullptr) : nullptr;
  // Removed at once, so the copy does not stay in the world while the next part is built.
  if (copy != nullptr) engine::GameObject::DestroyImmediate(*copy);
  for (const auto& line : log.Lines()) {
    if (line.level == engine::LogLevel::Error) report.errors.push_back(line.text);
  }
  // A loader may return null without a message; this keeps such a failure from passing unnoticed.
  if (copy == nullptr && log.Lines().empty()) report.errors.push_back("'" + path + "' could not be built");
}

}  // namespace

MapCheckReport CheckMap(const std::string& mapPath) {
  MapCheckReport report;
  // The lambda limits the capture to the load, so it has ended before CheckBuilds starts its own.
  // Every captured line counts as an error here, whatever its level.
  const auto layout = [&] {
    engine::LogCapture log;
    auto loaded = engine::Assets::Get().Load<MapLayout>(mapPath);
    for (const auto& line : log.Lines()) report.errors.push_back(line.text);
    return loaded;
  }();
  if (!layout) {
    if (report.errors.empty()) report.errors.push_back("'" + mapPath + "': no such map file");
    return report;
  }
  const std::string& file = layout->source.file;
  CheckPieces(file, *layout, report);
  CheckPipes(*layout, report);
  CheckTiles(file, *layout, report);
  // Building waits until the layout has no errors; warnings do not stop it. Past this point the
  // sections have no gaps, so each index below names a real one.
  if (!report.ok()) return report;
  CheckBuilds(mapPath, report);
  // Drops the four characters of "Map/": "Map/Map 12" gives "Checkpoint/Map 12/Check Point ", to
  // which the number is added.
  const std::string sections = "Checkpoint/" + mapPath.substr(4) + "/Check Point ";
  for (std::size_t k = 0; k < layout->sections.size(); ++k) CheckBuilds(sections + std::to_string(k), report);
  return report;
}

std::vector<std::string> ShippedMaps() {
  std::vector<std::string> maps;
  const std::filesystem::path folder = engine::Assets::Get().root() / "Map";
  std::error_code error;
  // The error_code overloads keep a missing or unreadable folder from throwing; the loop ends and
  // the list holds what was found so far.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::filesystem::path& file = it->path();
    if (!it->is_regular_file(error) || (file.extension() != ".tmj" && file.extension() != ".json")) continue;
    maps.push_back("Map/" + file.stem().string());
  }
  // By number first, so "Map/Map 2" comes before "Map/Map 10", which plain text order would
  // reverse; equal numbers fall back to the text.
  std::sort(maps.begin(), maps.end(), [](const std::string& a, const std::string& b) {
    return NumberOf(a) != NumberOf(b) ? NumberOf(a) < NumberOf(b) : a < b;
  });
  return maps;
}
