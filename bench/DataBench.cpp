// Loading the six data tables: the parse of every shipped table, against a baseline that only
// splits the same texts into lines (what any line-based reader must do first). Runs once per game
// start, so allocations here are counted but not required to be zero.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/AssetRoot.h"
#include "game/core/DataManager.h"
#include "game/core/DataTableParser.h"
#include "support/AllocationCounter.h"
#include "support/Baseline.h"

namespace {

// Holds the text of all six tables in memory, read once at construction, so the timed loop
// measures parsing without file access.
struct ShippedTables {
  std::string score, gifts, skins, levels, spin, milestones;
  bool loaded = true;

  ShippedTables() {
    score = Read(DataManager::kScorePath);
    gifts = Read(DataManager::kGiftForYouPath);
    skins = Read(DataManager::kSkinPath);
    levels = Read(DataManager::kLevelGetGoldPath);
    spin = Read(DataManager::kSpinPath);
    milestones = Read(DataManager::kMileStoneSpinPath);
  }
  std::string Read(std::string_view path) {
    std::ifstream in(engine::AssetRoot::Default() / (std::string(path) + ".csv"), std::ios::binary);
    // Once one file fails to open, loaded stays false whatever the later reads do. The failed read
    // itself just yields an empty text.
    loaded = loaded && static_cast<bool>(in);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The pointers refer to this object's own strings, so they are valid only while it lives.
  std::vector<const std::string*> All() const { return {&score, &gifts, &skins, &levels, &spin, &milestones}; }
};

// The text after the last newline is also kept, so n newlines give n + 1 lines: "a\nb\n" becomes
// "a", "b" and an empty line. Clearing the vector keeps its capacity for the next text.
void SplitLines(const std::string& text, std::vector<std::string>& lines) {
  lines.clear();
  std::size_t start = 0;
  for (std::size_t at; (at = text.find('\n', start)) != std::string::npos; start = at + 1) {
    lines.emplace_back(text, start, at - start);
  }
  lines.emplace_back(text, start);
}

void BM_ParseSixTables(benchmark::State& state) {
  const ShippedTables tables;
  if (!tables.loaded) {
    state.SkipWithError("the shipped tables are missing");
    return;
  }
  // Declared outside the lambda so every run fills the same vectors, and their sizes are still
  // available for the rows counter at the end.
  struct {
    std::vector<DataScore> dataScore;
    std::vector<DataGiftForYou> dataGiftForYou;
    std::vector<DataSkin> dataSkin;
    std::vector<int> listLevel;
    std::vector<DataSpin> dataSpin;
    std::vector<DataRewardMileStoneSpin> dataRewardMileStoneSpin;
  } data;
  CsvError error;
  const auto parseAll = [&] {
    bool ok = DataTableParser::ParseScore(tables.score, data.dataScore, error);
    // The call stands to the left of && so it runs even when an earlier table failed; with ok
    // first, short-circuiting would skip the remaining parsers.
    ok = DataTableParser::ParseGiftForYou(tables.gifts, data.dataGiftForYou, error) && ok;
    ok = DataTableParser::ParseSkin(tables.skins, data.dataSkin, error) && ok;
    ok = DataTableParser::ParseLevelList(tables.levels, data.listLevel, error) && ok;
    ok = DataTableParser::ParseSpin(tables.spin, data.dataSpin, error) && ok;
    ok = DataTableParser::ParseMileStoneSpin(tables.milestones, data.dataRewardMileStoneSpin, error) && ok;
    return ok;
  };
  // The timed loop does not check the result, so this untimed run is where a table that fails to
  // parse is caught.
  if (!parseAll()) {
    state.SkipWithError("a shipped table does not parse");
    return;
  }
  bench::AllocationMeter allocations;
  bench::LoopTimer timer;
  timer.Start();
  for (auto _ : state) {
    benchmark::DoNotOptimize(parseAll());
  }
  const double ours = timer.Stop(state);
  // Taken before the baseline, whose line strings allocate too and would otherwise be added to the
  // parser's count.
  allocations.Report(state);

  std::vector<std::string> lines;
  const std::vector<const std::string*> texts = tables.All();
  // One baseline call splits all six texts, matching one parseAll call, so the ratio compares
  // equal amounts of input.
  const double baseline = bench::SecondsPerCall(bench::BaselineCalls(state, 20000), [&] {
    for (const std::string* text : texts) {
      SplitLines(*text, lines);
      benchmark::DoNotOptimize(lines.data());
    }
  });
  bench::ReportRatio(state, ours, baseline);
  // Sums the rows left in the six vectors after the last parse, which shows how much data the
  // measured time covers.
  state.counters["rows"] = static_cast<double>(data.dataScore.size() + data.dataGiftForYou.size() +
                                               data.dataSkin.size() + data.listLevel.size() + data.dataSpin.size() +
                                               data.dataRewardMileStoneSpin.size());
}
BENCHMARK(BM_ParseSixTables);

}  // namespace
