#pragma once
#include <string_view>
#include <vector>

#include "game/core/CsvTable.h"
#include "game/core/DataGiftForYou.h"
#include "game/core/DataRewardMileStoneSpin.h"
#include "game/core/DataScore.h"
#include "game/core/DataSkin.h"
#include "game/core/DataSpin.h"

/// The six data tables' formats: their columns, which enumeration texts they accept and whether a
/// cell is trimmed before it is matched. The score, spin and milestone tables match their
/// enumeration texts exactly as they stand (a trailing space or carriage return matches nothing);
/// the gift and skin tables trim first. Every function returns false with `error` filled at the
/// first cell that stops the load (see ParseCsvTable); `report`, when given, collects what the
/// shipped-table check looks at.
class DataTableParser {
 public:
  static bool ParseScore(std::string_view text, std::vector<DataScore>& rows, CsvError& error,
                         CsvReport* report = nullptr);
  static bool ParseGiftForYou(std::string_view text, std::vector<DataGiftForYou>& rows, CsvError& error,
                              CsvReport* report = nullptr);
  static bool ParseSkin(std::string_view text, std::vector<DataSkin>& rows, CsvError& error,
                        CsvReport* report = nullptr);
  static bool ParseSpin(std::string_view text, std::vector<DataSpin>& rows, CsvError& error,
                        CsvReport* report = nullptr);
  static bool ParseMileStoneSpin(std::string_view text, std::vector<DataRewardMileStoneSpin>& rows,
                                 CsvError& error, CsvReport* report = nullptr);
  /// The get-gold levels: only the first line, split on ',', each cell a trimmed integer, in order.
  static bool ParseLevelList(std::string_view text, std::vector<int>& levels, CsvError& error);
};
