/*
 * Runs small CSV texts through the table parsers and compares the outcome as one line of text.
 * Each table has a helper that parses, prints the rows it got and, on failure, adds the place
 * where parsing stopped. The case table pairs such a helper with an input and the expected line,
 * and a single parameterised test runs them all. Two further tests look at the full error message
 * and at the report that lists oddities which do not stop a parse.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "game/core/DataTableParser.h"

namespace {

// Each table parses into a short text of its rows ("EatCoin=100 | FinishGame=0"), or the place it
// stopped ("stop 3:2 ScoreBonus [x]"), so one table of cases covers all six formats.
std::string Stopped(const CsvError& e) {
  // The header is left out when the cell has none, as in the level list or past the last column:
  // "stop 1:2 [x]". The found text is printed as it comes, so the escaped carriage return in the
  // cases is the parser's own work.
  return "stop " + std::to_string(e.line) + ":" + std::to_string(e.column) + (e.header.empty() ? "" : " " + e.header) +
         " [" + e.found + "]";
}

// An empty list gives an empty string, so "no rows" and "one default row" look different in the
// cases.
template <class Row>
std::string Join(const std::vector<Row>& rows, std::string (*show)(const Row&)) {
  std::string text;
  for (const Row& row : rows) text += (text.empty() ? "" : " | ") + show(row);
  return text;
}

// Indexed by the enum's number without a range check, so the names must keep the enum's order, and
// a new enum value needs a name here. The first name is what a row shows when its kind was never
// set, hence "FinishGame=0" for an empty line.
const char* BonusName(TypeOfBonusScore t) {
  static const char* names[] = {"FinishGame", "BornItemFromBrick", "BornCoinFromBrickNormal", "FinishCheckpoint",
                                "EatGrow",    "EatCoin",           "EatStar",                 "KillEnemy",
                                "KillComBoEnemy"};
  return names[static_cast<int>(t)];
}
// Same order rule as above. Rows default to Grow, and the text "NULLGIFT" in a table matches
// nothing, so it shows as Grow too.
const char* GiftName(TypeofGiftForYou t) {
  static const char* names[] = {"Grow", "FireFlower", "IceFlower", "Immortal", "Dino", "Magnet", "NULLGIFT"};
  return names[static_cast<int>(t)];
}
// Used for spin rows and for both gifts of a milestone; an unmatched kind shows as Coin.
const char* SpinName(TypeOfGiftSpin t) {
  static const char* names[] = {"Coin", "Grow", "FireFlower", "Hearth"};
  return names[static_cast<int>(t)];
}
const char* SkinKind(TypeOfSkin t) {
  static const char* names[] = {"Premium", "UnlockByLevel", "UnlockByCoin", "UnlockByMoney", "UnlockByGiftCard"};
  return names[static_cast<int>(t)];
}

// The callers name Row explicitly because a lambda is not converted to a function pointer while
// template arguments are being deduced. The lambdas must stay free of captures for that conversion
// to work. The report is passed as null because default arguments are lost through a function
// pointer.
template <class Row>
std::string Parse(bool (*parse)(std::string_view, std::vector<Row>&, CsvError&, CsvReport*), std::string_view text,
                  std::string (*show)(const Row&)) {
  std::vector<Row> rows;
  CsvError error;
  const bool ok = parse(text, rows, error, nullptr);
  // Rows read before the failure are shown in front of the stop, so a case also proves what a
  // failed parse leaves behind: "EatCoin=100 | stop 3:2 ScoreBonus [5O0]".
  return ok ? Join(rows, show) : Join(rows, show) + (rows.empty() ? "" : " | ") + Stopped(error);
}

std::string Score(std::string_view text) {
  return Parse<DataScore>(&DataTableParser::ParseScore, text, [](const DataScore& r) {
    return std::string(BonusName(r.typeOfBonusScore)) + "=" + std::to_string(r.bonusScore);
  });
}
std::string Gift(std::string_view text) {
  return Parse<DataGiftForYou>(&DataTableParser::ParseGiftForYou, text, [](const DataGiftForYou& r) {
    return std::to_string(r.level) + ":" + GiftName(r.typeGift) + (r.isFree ? ":free" : "");
  });
}
std::string Skin(std::string_view text) {
  return Parse<DataSkin>(&DataTableParser::ParseSkin, text, [](const DataSkin& r) {
    return std::to_string(r.idSkin) + ":" + r.nameSkin + "/" + r.nameSkinData + ":" + SkinKind(r.typeOfSkin) + ":" +
           std::to_string(r.levelUnlockOrCoinUnlock);
  });
}
std::string Spin(std::string_view text) {
  return Parse<DataSpin>(&DataTableParser::ParseSpin, text, [](const DataSpin& r) {
    return std::string(SpinName(r.typeOfGiftSpin)) + "x" + std::to_string(r.numberGift) + "@" + std::to_string(r.rate);
  });
}
std::string MileStone(std::string_view text) {
  return Parse<DataRewardMileStoneSpin>(&DataTableParser::ParseMileStoneSpin, text, [](const DataRewardMileStoneSpin& r) {
    return "#" + std::to_string(r.idMileStone) + ":" + SpinName(r.typeGift) + "x" + std::to_string(r.numberGift) + "+" +
           SpinName(r.typeGiftBonus) + "x" + std::to_string(r.numberGiftBonus) + "@" + std::to_string(r.numberSpin);
  });
}
// The level list has no header and yields plain integers, so it cannot go through Parse; the text
// it builds follows the same pattern, with commas between levels.
std::string Levels(std::string_view text) {
  std::vector<int> levels;
  CsvError error;
  const bool ok = DataTableParser::ParseLevelList(text, levels, error);
  std::string shown;
  for (int level : levels) shown += (shown.empty() ? "" : ",") + std::to_string(level);
  return ok ? shown : shown + (shown.empty() ? "" : " | ") + Stopped(error);
}

// One input and the line it must produce; parse is one of the helpers above.
struct Case {
  const char* name;
  std::function<std::string(std::string_view)> parse;
  std::string text;
  std::string expected;
};

// GoogleTest finds this by the argument's type and prints the name; without it a failing case
// would be shown as raw bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class CsvParsing : public ::testing::TestWithParam<Case> {};

TEST_P(CsvParsing, ParsesAsDescribed) {
  const Case& c = GetParam();
  EXPECT_EQ(c.parse(c.text), c.expected) << c.name;
}

// clang-format off
const Case kCases[] = {
  // Lines, records and the header.
  {"plain rows", Score, "TypeOfBonusScore,ScoreBonus\nEatCoin,100\nKillEnemy,200", "EatCoin=100 | KillEnemy=200"},
  {"final line feed adds a default record", Score, "TypeOfBonusScore,ScoreBonus\nEatCoin,100\n",
   "EatCoin=100 | FinishGame=0"},
  {"header only", Score, "TypeOfBonusScore,ScoreBonus", ""},
  {"header with a final line feed", Score, "TypeOfBonusScore,ScoreBonus\n", "FinishGame=0"},
  {"empty text", Score, "", ""},
  {"empty line in the middle is a default record", Gift, "Level,TypeOfGift,Free\n3,Dino,1\n\n4,Grow,0",
   "3:Dino:free | 0:Grow | 4:Grow"},
  {"header cells are trimmed", Score, " TypeOfBonusScore , ScoreBonus\r\nEatStar,500", "EatStar=500"},
  {"columns in another order", MileStone,
   "NumberSpin,IDMilestone,GiftBonus,Gift,NumberGiftBonus,NumberGift\n10,2,Hearth,Grow,1,3",
   "#2:Growx3+Hearthx1@10"},
  {"unknown columns are skipped", Spin, "Note,TypeOfGift,Weight,NumberGift,Rate\nbig one,Coin,9,200,5", "Coinx200@5"},
  {"short line leaves the rest at defaults", Skin, "IdSkin,NameSkin,NameSkinData,TypeOfSkin\n3,Ninja",
   "3:Ninja/:Premium:0"},
  // Carriage returns and trailing spaces: exact tables miss, trimmed tables match.
  {"CRLF: kind before the line end matches, integer trimmed", Score,
   "TypeOfBonusScore,ScoreBonus\r\nEatCoin,100\r\n", "EatCoin=100 | FinishGame=0"},
  {"CRLF: score kind in the last column misses", Score,
   "ScoreBonus,TypeOfBonusScore\r\n100,EatCoin\r\n200,KillEnemy", "FinishGame=100 | KillEnemy=200"},
  {"trailing space: exact spin kind misses", Spin, "NumberGift,Rate,TypeOfGift\n1,5,Hearth \n1,5,Hearth",
   "Coinx1@5 | Hearthx1@5"},
  {"CRLF: exact milestone kinds miss", MileStone, "IDMilestone,Gift,GiftBonus\r\n1,Grow,Hearth\r\n2,Grow,Hearth",
   "#1:Growx0+Coinx0@0 | #2:Growx0+Hearthx0@0"},
  {"CRLF: trimmed gift kind matches", Gift, "Level,Free,TypeOfGift\r\n5,1,Dino\r\n6,0, Magnet ", "5:Dino:free | 6:Magnet"},
  {"CRLF: trimmed skin kind and texts match", Skin,
   "IdSkin,NameSkin,NameSkinData,LevelUnlockOrCoinUnlockOrPremiumCard,TypeOfSkin\r\n0, Quimo , zepani ,0,UnlockByCoin\r",
   "0:Quimo/zepani:UnlockByCoin:0"},
  {"unknown kind leaves the default", Gift, "Level,TypeOfGift,Free\n7,NULLGIFT,0\n8,Rocket,1", "7:Grow | 8:Grow:free"},
  {"kinds are case sensitive", Score, "TypeOfBonusScore,ScoreBonus\neatcoin,5", "FinishGame=5"},
  // Integers.
  {"integers are trimmed and signed", Spin, "TypeOfGift,NumberGift,Rate\nCoin, +7 ,-3\r", "Coinx7@-3"},
  {"integer range edges", Spin, "TypeOfGift,NumberGift,Rate\nCoin,2147483647,-2147483648", "Coinx2147483647@-2147483648"},
  {"integer overflow stops the table", Spin, "TypeOfGift,NumberGift,Rate\nCoin,1,1\nGrow,2147483648,1",
   "Coinx1@1 | stop 3:2 NumberGift [2147483648]"},
  {"bad integer stops with the rows before it", Score,
   "TypeOfBonusScore,ScoreBonus\nEatCoin,100\nEatStar,5O0\nKillEnemy,200", "EatCoin=100 | stop 3:2 ScoreBonus [5O0]"},
  {"empty integer cell stops", Gift, "Level,TypeOfGift,Free\n,Grow,1", "stop 2:1 Level []"},
  {"decimal point is not an integer", Skin, "IdSkin,NameSkin\n1.5,Ninja", "stop 2:1 IdSkin [1.5]"},
  {"carriage return shown escaped", Score, "ScoreBonus\r\nx\r", "stop 2:1 ScoreBonus [x\\r]"},
  {"unknown column holding text is not parsed", Score, "TypeOfBonusScore,Comment,ScoreBonus\nEatCoin,lots!,3",
   "EatCoin=3"},
  {"free is 1 only", Gift, "Level,TypeOfGift,Free\n1,Grow,1\n2,Grow,2\n3,Grow,0\n4,Grow,-1",
   "1:Grow:free | 2:Grow | 3:Grow | 4:Grow"},
  {"free must be an integer", Gift, "Level,TypeOfGift,Free\n1,Grow,yes", "stop 2:3 Free [yes]"},
  // Lines longer than the header.
  {"line longer than the header stops", Spin, "TypeOfGift,NumberGift,Rate\nCoin,1,2\nCoin,1,2,3",
   "Coinx1@2 | stop 3:4 [3]"},
  {"trailing comma makes a line longer", Score, "TypeOfBonusScore,ScoreBonus\nEatCoin,100,", "stop 2:3 []"},
  // The get-gold levels: first line only.
  {"levels: first line, trimmed, in order", Levels, " 9, 17 ,25\r\n33,41", "9,17,25"},
  {"levels: one level", Levels, "12", "12"},
  {"levels: bad cell stops with those before it", Levels, "9,x,25", "9 | stop 1:2 [x]"},
  {"levels: trailing comma stops", Levels, "9,17,", "9,17 | stop 1:3 []"},
  {"levels: empty file stops", Levels, "", "stop 1:1 []"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Tables, CsvParsing, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& param) {
                           // GoogleTest accepts only letters, digits and underscores in a case
                           // name, so every other character becomes an underscore: "levels: one
                           // level" turns into "levels__one_level". Names must still differ after
                           // that, since duplicates are refused.
                           std::string name;
                           for (const char* p = param.param.name; *p != '\0'; ++p) {
                             // The cast matters because isalnum is undefined for negative values,
                             // which a plain char can hold.
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           }
                           return name;
                         });

TEST(CsvError, DescribesFileLineColumnAndExpectation) {
  std::vector<DataSkin> rows;
  CsvError error;
  ASSERT_FALSE(DataTableParser::ParseSkin("IdSkin,NameSkin\n0,Quimo\nseven,Ninja", rows, error));
  EXPECT_EQ(error.Describe("CSV/DataSkin"),
            "CSV/DataSkin line 3, column 1 (IdSkin): expected a 32-bit integer, found \"seven\"");
  // The same error object is used again, so the second failure must replace every field the
  // message uses. The third cell has no header above it, and so the message has no name in
  // brackets.
  ASSERT_FALSE(DataTableParser::ParseSkin("IdSkin,NameSkin\n0,Quimo,extra", rows, error));
  EXPECT_EQ(error.Describe("CSV/DataSkin"),
            "CSV/DataSkin line 2, column 3: expected at most 2 cells, as many as the header, found \"extra\"");
}

// None of these oddities stops the parse, which is why it must return true and the report must
// carry them. The text has five lines: the header, "Coin " with a space that spoils the match, an
// empty line, a good row, and the empty line after the final line feed.
TEST(CsvReport, FindsWhatTheShippedCheckRejects) {
  std::vector<DataSpin> rows;
  CsvError error;
  CsvReport report;
  ASSERT_TRUE(DataTableParser::ParseSpin("TypeOfGift,Rate\nCoin \n\nHearth,1\n", rows, error, &report));
  EXPECT_EQ(report.missingColumns, std::vector<std::string>{"NumberGift"});
  // An assertion that ends the test, because the next lines read element 0. The count of 1 also
  // shows that empty lines are not listed as unmatched kinds.
  ASSERT_EQ(report.unmatched.size(), 1u);
  EXPECT_EQ(report.unmatched[0].line, 2);
  EXPECT_EQ(report.unmatched[0].text, "Coin ");
  EXPECT_EQ(report.emptyLines, (std::vector<int>{3, 5}));
}

}  // namespace
