/*
 * Keeps one process-wide list of layer names, where a name's index is its drawing rank. Configure
 * swaps the list and bumps the generation, which tells holders of a resolved rank to look it up
 * again. RankForDrawing builds on Find and remembers the unknown names it has already reported.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace engine {
namespace {

struct Registry {
  std::vector<std::string> names{"Default", "Player", "Die", "Tutorial"};
  std::vector<std::string> warned;
  std::uint32_t generation = 1;
};

Registry& Get() {
  static Registry registry;
  return registry;
}

}  // namespace

void SortingLayers::Configure(std::vector<std::string> bottomToTop) {
  // An existing "Default" keeps its place, so {"Back", "Default"} ranks it 1, while {"Back"}
  // becomes {"Default", "Back"}.
  if (std::find(bottomToTop.begin(), bottomToTop.end(), "Default") == bottomToTop.end()) {
    bottomToTop.insert(bottomToTop.begin(), "Default");
  }
  Registry& r = Get();
  r.names = std::move(bottomToTop);
  r.warned.clear();
  ++r.generation;
}

const std::vector<std::string>& SortingLayers::Names() { return Get().names; }

int SortingLayers::Find(std::string_view name) {
  const auto& names = Get().names;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<int>(i);
  }
  return -1;
}

int SortingLayers::RankForDrawing(std::string_view name) {
  const int rank = Find(name.empty() ? std::string_view("Default") : name);
  if (rank >= 0) return rank;
  Registry& r = Get();
  if (std::find(r.warned.begin(), r.warned.end(), name) == r.warned.end()) {
    r.warned.emplace_back(name);
    Log::Warning("Unknown sorting layer '" + std::string(name) + "': drawing it in Default.");
  }
  // Looked up rather than taken as 0, because a configured list may place it higher.
  return Find("Default");
}

std::uint32_t SortingLayers::generation() { return Get().generation; }

}  // namespace engine
