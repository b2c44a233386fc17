/*
 * Fills six tables from text and answers lookups by scanning them from the front. Awake passes the
 * asset reader to LoadAll, which walks a list pairing a path with the parser for its vector and
 * returns at the first failure. A lookup on a table left empty finds no row and gives its
 * fallback.
 */
#include "game/core/DataManager.h"

#include <algorithm>
#include <memory>

#include "engine/assets/Assets.h"
#include "engine/assets/TextAsset.h"
#include "engine/log/Log.h"
#include "game/core/DataTableParser.h"

namespace {

struct TableLoad {
  std::string_view path;
  std::function<bool(std::string_view text, CsvError& error)> parse;
};

}  // namespace

void DataManager::Awake() { LoadAll(&DataManager::ReadTextAsset); }

bool DataManager::ReadTextAsset(std::string_view path, std::string& text) {
  const std::shared_ptr<const engine::TextAsset> asset = engine::Assets::Get().Load<engine::TextAsset>(path);
  if (!asset) return false;
  text = asset->text();
  return true;
}

bool DataManager::LoadAll(const TextReader& reader) {
  // All tables are emptied up front because a failure returns before the later parsers run; on a
  // reload those tables would otherwise keep their old rows.
  dataScore.clear();
  dataGiftForYou.clear();
  dataSkin.clear();
  listLevel.clear();
  dataSpin.clear();
  dataRewardMileStoneSpin.clear();

  // Array order is load order. The lambdas write straight into the member vectors, so rows parsed
  // before a failure stay there.
  const TableLoad loads[] = {
      {kScorePath, [this](auto text, auto& e) { return DataTableParser::ParseScore(text, dataScore, e); }},
      {kGiftForYouPath, [this](auto text, auto& e) { return DataTableParser::ParseGiftForYou(text, dataGiftForYou, e); }},
      {kSkinPath, [this](auto text, auto& e) { return DataTableParser::ParseSkin(text, dataSkin, e); }},
      {kLevelGetGoldPath, [this](auto text, auto& e) { return DataTableParser::ParseLevelList(text, listLevel, e); }},
      {kSpinPath, [this](auto text, auto& e) { return DataTableParser::ParseSpin(text, dataSpin, e); }},
      {kMileStoneSpinPath,
       [this](auto text, auto& e) { return DataTableParser::ParseMileStoneSpin(text, dataRewardMileStoneSpin, e); }},
  };
  // One buffer serves all loads, which works because rows and errors hold copies, not views into
  // it.
  std::string text;
  for (std::size_t i = 0; i < std::size(loads); ++i) {
    std::string problem;
    CsvError error;
    if (!reader(loads[i].path, text)) {
      problem = std::string(loads[i].path) + " is missing";
    } else if (!loads[i].parse(text, error)) {
      problem = error.Describe(loads[i].path);
    } else {
      continue;
    }
    std::string skipped;
    // If the level list at index 3 fails, this names the two spin tables at 4 and 5.
    for (std::size_t k = i + 1; k < std::size(loads); ++k) skipped += (skipped.empty() ? "" : ", ") + std::string(loads[k].path);
    engine::Log::Error("DataManager: " + problem + "; data loading stopped" +
                       (skipped.empty() ? std::string() : " (not loaded: " + skipped + ")"));
    return false;
  }
  return true;
}

int DataManager::GetScoreByType(TypeOfBonusScore type) const {
  for (const DataScore& row : dataScore) {
    if (row.typeOfBonusScore == type) return row.bonusScore;
  }
  return 0;
}

DataGiftForYou DataManager::GetTypeOfLevel(int level) const {
  for (const DataGiftForYou& row : dataGiftForYou) {
    if (row.level == level) return row;
  }
  // The fallback is spelled out because a default record would offer Grow.
  return DataGiftForYou{0, TypeofGiftForYou::NULLGIFT, false};
}

bool DataManager::IsMapOpenGetGoldPanel(int currentMap) const {
  return std::find(listLevel.begin(), listLevel.end(), currentMap) != listLevel.end();
}
