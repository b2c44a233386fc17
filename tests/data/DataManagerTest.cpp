/*
 * Checks that the data manager loads its six tables in a fixed order, stops at the first one that
 * fails, and answers lookups from what it holds. Most tests pass it a reader that takes texts from
 * a map, so a case can change or remove one table; a few use the shipped assets instead. The build
 * check is run through the same kind of reader, but it collects every problem it finds instead of
 * stopping.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/anim/SkeletonData.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "game/core/DataManager.h"
#include "game/core/DataTableCheck.h"
#include "tests/support/WorldTest.h"

namespace {

// Six small, valid tables; a case replaces or removes one of them.
std::map<std::string, std::string, std::less<>> ValidTables() {
  return {
      {"CSV/ScoreInGame", "TypeOfBonusScore,ScoreBonus\nEatCoin,100\nKillEnemy,200\nEatCoin,999"},
      {"CSV/GiftForYouData", "Level,TypeOfGift,Free\n2,Grow,1\n7,Dino,0"},
      {"CSV/DataSkin", "IdSkin,NameSkin,NameSkinData,TypeOfSkin,LevelUnlockOrCoinUnlockOrPremiumCard\n"
                       "0,Quimo,zepani,Premium,0\n1,Ninja,ninja,UnlockByLevel,4"},
      {"CSV/LevelOpenGetGoldPanel", "9,17"},
      {"CSV/DataSpin", "TypeOfGift,NumberGift,Rate\nCoin,50,30\nHearth,1,5"},
      {"CSV/DataSpinAccumulation", "IDMilestone,NumberSpin,Gift,NumberGift,GiftBonus,NumberGiftBonus\n1,5,Coin,200,Grow,1"},
  };
}

class DataManagerTest : public testsupport::WorldTest {
 protected:
  DataManager& Manager() {
    // Created on first use because creation already loads the shipped tables; a test can start its
    // log capture before that happens.
    if (manager_ == nullptr) manager_ = &engine::GameObject::Create("Data").AddComponent<DataManager>();
    return *manager_;
  }
  bool Load(const std::map<std::string, std::string, std::less<>>& tables) {
    return Manager().LoadAll([&](std::string_view path, std::string& text) {
      const auto it = tables.find(path);
      // Returning false is how the reader says that an asset is missing.
      if (it == tables.end()) return false;
      text = it->second;
      return true;
    });
  }
  // Rows per table in load order: "score gift skin levels spin milestones".
  std::string Counts() {
    DataManager& m = Manager();
    return std::to_string(m.dataScore.size()) + " " + std::to_string(m.dataGiftForYou.size()) + " " +
           std::to_string(m.dataSkin.size()) + " " + std::to_string(m.listLevel.size()) + " " +
           std::to_string(m.dataSpin.size()) + " " + std::to_string(m.dataRewardMileStoneSpin.size());
  }

 private:
  DataManager* manager_ = nullptr;
};

TEST_F(DataManagerTest, LoadsTheShippedTablesWhenCreated) {
  // Must come before Manager(), or errors logged during creation would be missed.
  engine::LogCapture log;
  DataManager& m = Manager();
  EXPECT_FALSE(log.Contains("DataManager", engine::LogLevel::Error));
  EXPECT_GT(m.GetScoreByType(TypeOfBonusScore::EatCoin), 0);
  EXPECT_GE(m.dataSkin.size(), 20u);
  EXPECT_EQ(m.dataSpin.size(), 8u);
  EXPECT_EQ(m.dataRewardMileStoneSpin.size(), 5u);
  EXPECT_FALSE(m.listLevel.empty());
  EXPECT_EQ(m.GetTypeOfLevel(1).typeGift, TypeofGiftForYou::NULLGIFT);
}

TEST_F(DataManagerTest, ShippedTablesPassTheBuildCheck) {
  // An empty list of problems is a pass; on failure the comparison prints each problem's text.
  EXPECT_EQ(DataTableCheck::Run(&DataManager::ReadTextAsset), std::vector<std::string>{});
}

// Every skin of the catalogue can be shown: its name is in one of the skeleton data sets.
TEST_F(DataManagerTest, ShippedSkinsAreInTheSkeletonDataSets) {
  std::vector<std::shared_ptr<const engine::SkeletonData>> sets;
  // The sets are numbered from 0 and the first number that fails to load ends the search, so a gap
  // in the numbering would hide the sets after it.
  for (int k = 0;; ++k) {
    auto set = engine::SkeletonData::Load("Skin/Quimo " + std::to_string(k) + "/quimo_SkeletonData");
    if (!set) break;
    sets.push_back(std::move(set));
  }
  ASSERT_GE(sets.size(), 2u);
  for (const DataSkin& skin : Manager().dataSkin) {
    bool found = false;
    // One set holding the skin is enough; it need not be in all of them.
    for (const auto& set : sets) found = found || set->FindSkin(skin.nameSkinData) != nullptr;
    EXPECT_TRUE(found) << "skin " << skin.idSkin << " \"" << skin.nameSkinData << "\"";
  }
}

// EatCoin gives 100 from its first row, not 999, and a kind without a row scores 0. A level
// without a gift returns NULLGIFT with level 0, which differs from Grow, the kind a row gets when
// its cell matches nothing.
TEST_F(DataManagerTest, LookupsTakeTheFirstMatchOrTheDefault) {
  ASSERT_TRUE(Load(ValidTables()));
  DataManager& m = Manager();
  EXPECT_EQ(m.GetScoreByType(TypeOfBonusScore::EatCoin), 100);
  EXPECT_EQ(m.GetScoreByType(TypeOfBonusScore::EatStar), 0);
  const DataGiftForYou seven = m.GetTypeOfLevel(7);
  EXPECT_EQ(seven.typeGift, TypeofGiftForYou::Dino);
  EXPECT_FALSE(seven.isFree);
  const DataGiftForYou none = m.GetTypeOfLevel(3);
  EXPECT_EQ(none.typeGift, TypeofGiftForYou::NULLGIFT);
  EXPECT_EQ(none.level, 0);
  EXPECT_FALSE(none.isFree);
  EXPECT_TRUE(m.IsMapOpenGetGoldPanel(17));
  EXPECT_FALSE(m.IsMapOpenGetGoldPanel(10));
  EXPECT_EQ(m.GetListLevelOpenGetGold(), (std::vector<int>{9, 17}));
}

// Names the table to change, the rows left in all six tables afterwards, and a piece of the error
// that must be logged.
struct StopCase {
  const char* name;
  const char* table;
  const char* text;  // nullptr: the asset is missing
  const char* counts;
  const char* logged;
};

void PrintTo(const StopCase& c, std::ostream* out) { *out << c.name; }

class DataManagerStops : public DataManagerTest, public ::testing::WithParamInterface<StopCase> {};

// A failing table keeps the tables before it and its own rows before the bad line; the tables
// after it are not loaded; one error names the place and what was skipped.
TEST_P(DataManagerStops, StopsAtTheFailingTable) {
  const StopCase& c = GetParam();
  auto tables = ValidTables();
  // Without its entry the map reader returns false for this path, which the manager treats as a
  // missing asset.
  if (c.text == nullptr) {
    tables.erase(c.table);
  } else {
    tables[c.table] = c.text;
  }
  engine::LogCapture log;
  EXPECT_FALSE(Load(tables));
  EXPECT_EQ(Counts(), c.counts);
  // On a failure the last captured line is shown; the check for an empty log is needed because
  // back() on an empty list is undefined.
  EXPECT_TRUE(log.Contains(c.logged, engine::LogLevel::Error)) << (log.Lines().empty() ? "" : log.Lines().back().text);
}

const StopCase kStops[] = {
    {"missing_skin_table", "CSV/DataSkin", nullptr, "3 2 0 0 0 0",
     "DataManager: CSV/DataSkin is missing; data loading stopped (not loaded: CSV/LevelOpenGetGoldPanel, "
     "CSV/DataSpin, CSV/DataSpinAccumulation)"},
    {"bad_integer_in_gifts", "CSV/GiftForYouData", "Level,TypeOfGift,Free\n2,Grow,1\n3,Dino,one\n4,Grow,1",
     "3 1 0 0 0 0", "CSV/GiftForYouData line 3, column 3 (Free): expected a 32-bit integer, found \"one\""},
    {"long_line_in_score", "CSV/ScoreInGame", "TypeOfBonusScore,ScoreBonus\nEatCoin,1,2", "0 0 0 0 0 0",
     "CSV/ScoreInGame line 2, column 3"},
    {"bad_level", "CSV/LevelOpenGetGoldPanel", "9;17", "3 2 2 0 0 0", "CSV/LevelOpenGetGoldPanel line 1, column 1"},
    {"last_table_missing", "CSV/DataSpinAccumulation", nullptr, "3 2 2 2 2 0",
     "DataManager: CSV/DataSpinAccumulation is missing; data loading stopped"},
};

// The names go to GoogleTest unchanged, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Tables, DataManagerStops, ::testing::ValuesIn(kStops),
                         [](const ::testing::TestParamInfo<StopCase>& param) { return std::string(param.param.name); });

// The second load fails at the very first table, yet all six counts are 0. So every table is
// emptied before reading starts, not when its turn comes; otherwise the later five would still
// hold rows of the first load.
TEST_F(DataManagerTest, ReloadingStartsFromEmptyTables) {
  ASSERT_TRUE(Load(ValidTables()));
  auto tables = ValidTables();
  tables.erase("CSV/ScoreInGame");
  EXPECT_FALSE(Load(tables));
  EXPECT_EQ(Counts(), "0 0 0 0 0 0");
}

// Apart from the missing table, these texts parse without an error but would give wrong rows. In
// the skin table the second row has position 1 but id 2; the message counts rows from 1 and
// positions from 0. The Premium skin with value 0 is not reported, as the range 1 to 159 is for
// unlock levels.
TEST(DataTableCheck, RejectsTablesThatLoadDefaultsSilently) {
  auto tables = ValidTables();
  tables["CSV/ScoreInGame"] = "TypeOfBonusScore,ScoreBonus\r\nEatCoin,100\r\n";
  tables["CSV/DataSkin"] = "IdSkin,NameSkin,NameSkinData,TypeOfSkin,LevelUnlockOrCoinUnlockOrPremiumCard\n"
                           "0,Quimo,zepani,Premium,0\n2,Ninja,ninja,UnlockByLevel,170";
  tables["CSV/DataSpin"] = "TypeOfGift,NumberGift,Rate\nCoin\r,50,30";
  tables.erase("CSV/DataSpinAccumulation");
  const std::vector<std::string> problems = DataTableCheck::Run([&](std::string_view path, std::string& text) {
    const auto it = tables.find(path);
    if (it == tables.end()) return false;
    text = it->second;
    return true;
  });
  const std::vector<std::string> expected = {
      "CSV/ScoreInGame: line 3 is empty and would load as an all-default row (remove it, or the final line feed)",
      "CSV/DataSkin: row 2 has id 2; ids must equal row positions from 0",
      "CSV/DataSkin: unlock level 170 is not a map (1 to 159)",
      "CSV/DataSpin: line 2, column 1: \"Coin\\r\" names nothing (a trailing space or carriage return?)",
      "CSV/DataSpinAccumulation: missing",
  };
  // Compares the order as well: problems come in table order, and the two untouched tables add
  // none.
  EXPECT_EQ(problems, expected);
}

}  // namespace
