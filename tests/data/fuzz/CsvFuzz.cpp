// libFuzzer target for the data-table parser: any bytes, as any of the six tables, must parse or
// stop with an error, never crash or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "game/core/DataTableParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CsvError error;
  CsvReport report;
  std::vector<DataScore> score;
  DataTableParser::ParseScore(text, score, error, &report);
  std::vector<DataGiftForYou> gifts;
  DataTableParser::ParseGiftForYou(text, gifts, error, &report);
  std::vector<DataSkin> skins;
  DataTableParser::ParseSkin(text, skins, error, &report);
  std::vector<DataSpin> spin;
  DataTableParser::ParseSpin(text, spin, error, &report);
  std::vector<DataRewardMileStoneSpin> milestones;
  DataTableParser::ParseMileStoneSpin(text, milestones, error, &report);
  std::vector<int> levels;
  DataTableParser::ParseLevelList(text, levels, error);
  (void)error.Describe("fuzz");
  return 0;
}
