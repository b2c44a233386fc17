/*
 * Runs the tables through the same parsers the game uses, then looks for what loading tolerates.
 * Unlike DataManager::LoadAll, it goes on after a missing or broken table, so one run can list
 * problems from all six. A block reads its asset into the shared text buffer, parses it into local
 * rows, and applies rules of its own to whatever rows were parsed. Findings go through Problems
 * into the vector that Run returns.
 */
#include "game/core/DataTableCheck.h"

#include <set>

#include "game/core/DataTableParser.h"

namespace {

// Keeps only a reference to the caller's vector, so that vector must outlive it. Add puts the
// table's path in front of the text.
class Problems {
 public:
  explicit Problems(std::vector<std::string>& lines) : lines_(lines) {}
  void Add(std::string_view table, const std::string& text) { lines_.push_back(std::string(table) + ": " + text); }

  // What every comma-separated table must satisfy besides loading.
  void Check(std::string_view table, const CsvReport& report) {
    for (const std::string& column : report.missingColumns) Add(table, "no column \"" + column + "\"");
    for (const CsvUnmatched& cell : report.unmatched) {
      Add(table, "line " + std::to_string(cell.line) + ", column " + std::to_string(cell.column) + ": \"" +
                     CsvCells::Printable(cell.text) + "\" names nothing (a trailing space or carriage return?)");
    }
    for (int line : report.emptyLines) {
      Add(table, "line " + std::to_string(line) + " is empty and would load as an all-default row" +
                     " (remove it, or the final line feed)");
    }
  }

  // Maps 1 and 159 pass, 0 and 160 are reported. The message spells out 159 itself, so change it
  // together with kLastMap.
  void CheckMap(std::string_view table, std::string_view what, int map) {
    if (map < 1 || map > DataTableCheck::kLastMap) {
      Add(table, std::string(what) + " " + std::to_string(map) + " is not a map (1 to 159)");
    }
  }

 private:
  std::vector<std::string>& lines_;
};

}  // namespace

std::vector<std::string> DataTableCheck::Run(const DataManager::TextReader& reader) {
  std::vector<std::string> lines;
  Problems problems(lines);
  std::string text;
  const auto load = [&](std::string_view path) {
    if (reader(path, text)) return true;
    problems.Add(path, "missing");
    return false;
  };
  // The report is checked even after a failed load: missing columns are noted before the first row
  // is read, and the other findings cover the lines reached.
  const auto parsed = [&](std::string_view path, bool ok, const CsvError& error, const CsvReport& report) {
    if (!ok) problems.Add(path, "does not load: " + error.Describe(path));
    problems.Check(path, report);
  };

  if (load(DataManager::kScorePath)) {
    std::vector<DataScore> rows;
    CsvError error;
    CsvReport report;
    // The parse is an argument of this call, so it has finished filling `error` and `report`, both
    // passed by reference, before the body of `parsed` reads them.
    parsed(DataManager::kScorePath, DataTableParser::ParseScore(text, rows, error, &report), error, report);
  }
  if (load(DataManager::kGiftForYouPath)) {
    std::vector<DataGiftForYou> rows;
    CsvError error;
    CsvReport report;
    parsed(DataManager::kGiftForYouPath, DataTableParser::ParseGiftForYou(text, rows, error, &report), error, report);
    std::set<int> levels;
    for (const DataGiftForYou& row : rows) {
      problems.CheckMap(DataManager::kGiftForYouPath, "level", row.level);
      // insert gives false for a level already seen. GetTypeOfLevel returns the first match, so
      // with levels 5, 8, 5 the third row is reported.
      if (!levels.insert(row.level).second) {
        problems.Add(DataManager::kGiftForYouPath, "level " + std::to_string(row.level) + " has a second row, never used");
      }
    }
  }
  if (load(DataManager::kSkinPath)) {
    std::vector<DataSkin> rows;
    CsvError error;
    CsvReport report;
    parsed(DataManager::kSkinPath, DataTableParser::ParseSkin(text, rows, error, &report), error, report);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      // Rows are counted from 1 in the message but ids from 0: the first row must have id 0, shown
      // as row 1.
      if (rows[i].idSkin != static_cast<int>(i)) {
        problems.Add(DataManager::kSkinPath, "row " + std::to_string(i + 1) + " has id " + std::to_string(rows[i].idSkin) +
                                                 "; ids must equal row positions from 0");
      }
      if (rows[i].nameSkinData.empty()) problems.Add(DataManager::kSkinPath, "skin " + std::to_string(i) + " has no NameSkinData");
      // Only for this kind is the number a map; for others it is a price or an ad count, which has
      // no such range.
      if (rows[i].typeOfSkin == TypeOfSkin::UnlockByLevel) {
        problems.CheckMap(DataManager::kSkinPath, "unlock level", rows[i].levelUnlockOrCoinUnlock);
      }
    }
  }
  if (load(DataManager::kLevelGetGoldPath)) {
    std::vector<int> levels;
    CsvError error;
    if (!DataTableParser::ParseLevelList(text, levels, error)) {
      problems.Add(DataManager::kLevelGetGoldPath, "does not load: " + error.Describe(DataManager::kLevelGetGoldPath));
    }
    // After a failed load this still checks the levels read before the bad cell.
    for (int level : levels) problems.CheckMap(DataManager::kLevelGetGoldPath, "level", level);
  }
  if (load(DataManager::kSpinPath)) {
    std::vector<DataSpin> rows;
    CsvError error;
    CsvReport report;
    parsed(DataManager::kSpinPath, DataTableParser::ParseSpin(text, rows, error, &report), error, report);
    long long weights = 0;
    // A negative rate counts as 0 so that it cannot cancel a positive one: -5 and 3 sum to 3. The
    // wide type keeps large rates from overflowing, and a table without rows sums to 0 and is
    // reported.
    for (const DataSpin& row : rows) weights += row.rate < 0 ? 0 : row.rate;
    if (weights <= 0) problems.Add(DataManager::kSpinPath, "no slot has a positive rate");
  }
  if (load(DataManager::kMileStoneSpinPath)) {
    std::vector<DataRewardMileStoneSpin> rows;
    CsvError error;
    CsvReport report;
    parsed(DataManager::kMileStoneSpinPath, DataTableParser::ParseMileStoneSpin(text, rows, error, &report), error,
           report);
  }
  return lines;
}
