#pragma once
#include <string>
#include <vector>

/// What a map check found: errors make the map unfit to ship, warnings are worth a look.
struct MapCheckReport {
  std::vector<std::string> errors;
  std::vector<std::string> warnings;
  bool ok() const { return errors.empty(); }
};

/// Checks a map of the current world's asset folder ("Map/Map 12"): it loads; it holds exactly one
/// start point, flag and castle; its sections are numbered from 0 without gaps; each preload
/// trigger loads a section that exists (the k-th loads section k); preload triggers and checkpoint
/// posts sit in the frame, not in a section; every pipe's indexConnect is 0 or the position of a
/// pipe of the map; every class is a known template; and the frame and each section build.
/// Main thread, with a world (it builds the map and removes it again).
MapCheckReport CheckMap(const std::string& mapPath);

/// The asset paths of every map file under "Map/" of the current asset folder, in map order.
std::vector<std::string> ShippedMaps();
