#pragma once
#include <string>
#include <vector>

#include "game/core/DataManager.h"

/// The strict check of the tables the game ships, run at build time so that a release never meets
/// a table that stops loading. Beyond loading without error, a shipped table must name every column
/// of its kind, match every enumeration text, hold no empty line (an all-default record: a blank
/// shop skin, a dead wheel slot), keep skin ids equal to their row positions, and name only maps
/// 1 to 159.
class DataTableCheck {
 public:
  static constexpr int kLastMap = 159;

  /// One line per problem, each naming the table; empty when every table passes.
  static std::vector<std::string> Run(const DataManager::TextReader& reader);
};
