/*
 * Describes the tables as arrays of columns, each pairing a header text with a function that
 * stores one cell in a record. The Parse functions hand their array to ParseCsvTable, which finds
 * columns by header, so their order in the file is free. The readers capture nothing and convert
 * to plain function pointers, which lets the arrays be constexpr. ParseLevelList stands apart: its
 * text has no header and it splits the line itself.
 */
#include "game/core/DataTableParser.h"

namespace {

// Enumeration texts, indexed by enumerator value.
constexpr std::string_view kBonusScoreNames[] = {"FinishGame", "BornItemFromBrick", "BornCoinFromBrickNormal",
                                                 "FinishCheckpoint",  "EatGrow",    "EatCoin",
                                                 "EatStar",           "KillEnemy",  "KillComBoEnemy"};
// NULLGIFT is what a level without a row gets; a table cannot name it.
constexpr std::string_view kGiftForYouNames[] = {"Grow", "FireFlower", "IceFlower", "Immortal", "Dino", "Magnet"};
// Used by both the wheel and the milestones. Match stores the index as the enumerator, so
// "FireFlower" becomes value 2; a name inserted out of step with the enumeration would shift the
// ones after it.
constexpr std::string_view kGiftSpinNames[] = {"Coin", "Grow", "FireFlower", "Hearth"};
constexpr std::string_view kSkinNames[] = {"Premium", "UnlockByLevel", "UnlockByCoin", "UnlockByMoney",
                                           "UnlockByGiftCard"};

// Names for the `trimmed` argument of Match. The choice shows in files with CR LF line ends: the
// last cell of a line keeps its "\r", so an exact column placed there matches nothing.
constexpr bool kExact = false;
constexpr bool kTrimmed = true;

// Copies the cell, which is only a view into the table's text. It accepts anything, so an empty
// cell stores an empty string.
CsvCell Text(std::string_view cell, std::string& field) {
  field.assign(CsvCells::Trim(cell));
  return CsvCell::Stored;
}

// An unknown text does not stop the load: "EatCoin ,5" leaves the type at its default, FinishGame,
// and still stores 5.
constexpr CsvColumn<DataScore> kScoreColumns[] = {
    {"TypeOfBonusScore",
     [](std::string_view c, DataScore& r) { return CsvCells::Match(c, kBonusScoreNames, kExact, r.typeOfBonusScore); }},
    {"ScoreBonus", [](std::string_view c, DataScore& r) { return CsvCells::Int(c, r.bonusScore); }},
};

constexpr CsvColumn<DataGiftForYou> kGiftForYouColumns[] = {
    {"Level", [](std::string_view c, DataGiftForYou& r) { return CsvCells::Int(c, r.level); }},
    {"TypeOfGift",
     [](std::string_view c, DataGiftForYou& r) { return CsvCells::Match(c, kGiftForYouNames, kTrimmed, r.typeGift); }},
    {"Free",
     [](std::string_view c, DataGiftForYou& r) {
       // Read into a local because the field is a bool. Only 1 means free; 0, 2 and -1 all give
       // false, while an empty cell or "yes" stops the load.
       int free = 0;
       if (!CsvCells::ParseInt(c, free)) return CsvCell::NotInteger;
       r.isFree = free == 1;
       return CsvCell::Stored;
     }},
};

// One number column serves several kinds of skin. An empty cell is not an integer and stops the
// load, so a row that reaches this column needs a number whatever its kind.
constexpr CsvColumn<DataSkin> kSkinColumns[] = {
    {"IdSkin", [](std::string_view c, DataSkin& r) { return CsvCells::Int(c, r.idSkin); }},
    {"TypeOfSkin", [](std::string_view c, DataSkin& r) { return CsvCells::Match(c, kSkinNames, kTrimmed, r.typeOfSkin); }},
    {"LevelUnlockOrCoinUnlockOrPremiumCard",
     [](std::string_view c, DataSkin& r) { return CsvCells::Int(c, r.levelUnlockOrCoinUnlock); }},
    {"NameSkin", [](std::string_view c, DataSkin& r) { return Text(c, r.nameSkin); }},
    {"NameSkinData", [](std::string_view c, DataSkin& r) { return Text(c, r.nameSkinData); }},
};

// Values are stored without a range check, so a negative rate loads.
constexpr CsvColumn<DataSpin> kSpinColumns[] = {
    {"TypeOfGift",
     [](std::string_view c, DataSpin& r) { return CsvCells::Match(c, kGiftSpinNames, kExact, r.typeOfGiftSpin); }},
    {"NumberGift", [](std::string_view c, DataSpin& r) { return CsvCells::Int(c, r.numberGift); }},
    {"Rate", [](std::string_view c, DataSpin& r) { return CsvCells::Int(c, r.rate); }},
};

using MileStone = DataRewardMileStoneSpin;
// Headers must match letter for letter after trimming; "IdMilestone" would be an unknown column,
// skipped, leaving the id at 0.
constexpr CsvColumn<MileStone> kMileStoneColumns[] = {
    {"Gift", [](std::string_view c, MileStone& r) { return CsvCells::Match(c, kGiftSpinNames, kExact, r.typeGift); }},
    {"NumberGift", [](std::string_view c, MileStone& r) { return CsvCells::Int(c, r.numberGift); }},
    {"GiftBonus",
     [](std::string_view c, MileStone& r) { return CsvCells::Match(c, kGiftSpinNames, kExact, r.typeGiftBonus); }},
    {"NumberGiftBonus", [](std::string_view c, MileStone& r) { return CsvCells::Int(c, r.numberGiftBonus); }},
    {"IDMilestone", [](std::string_view c, MileStone& r) { return CsvCells::Int(c, r.idMileStone); }},
    {"NumberSpin", [](std::string_view c, MileStone& r) { return CsvCells::Int(c, r.numberSpin); }},
};

}  // namespace

bool DataTableParser::ParseScore(std::string_view text, std::vector<DataScore>& rows, CsvError& error,
                                 CsvReport* report) {
  // The record type is written out because it cannot be deduced through the array's conversion to
  // a span.
  return ParseCsvTable<DataScore>(text, kScoreColumns, rows, error, report);
}

bool DataTableParser::ParseGiftForYou(std::string_view text, std::vector<DataGiftForYou>& rows, CsvError& error,
                                      CsvReport* report) {
  return ParseCsvTable<DataGiftForYou>(text, kGiftForYouColumns, rows, error, report);
}

bool DataTableParser::ParseSkin(std::string_view text, std::vector<DataSkin>& rows, CsvError& error,
                                CsvReport* report) {
  return ParseCsvTable<DataSkin>(text, kSkinColumns, rows, error, report);
}

bool DataTableParser::ParseSpin(std::string_view text, std::vector<DataSpin>& rows, CsvError& error,
                                CsvReport* report) {
  return ParseCsvTable<DataSpin>(text, kSpinColumns, rows, error, report);
}

bool DataTableParser::ParseMileStoneSpin(std::string_view text, std::vector<DataRewardMileStoneSpin>& rows,
                                         CsvError& error, CsvReport* report) {
  return ParseCsvTable<MileStone>(text, kMileStoneColumns, rows, error, report);
}

// "5,10\r\n" gives 5 and 10, as ParseInt trims the "\r". A trailing comma adds an empty cell, so
// "5,10," fails at column 3 with 5 and 10 kept, and empty text fails at column 1.
bool DataTableParser::ParseLevelList(std::string_view text, std::vector<int>& levels, CsvError& error) {
  levels.clear();
  // Without a line feed find returns npos, and substr then takes the whole text.
  std::string_view first = text.substr(0, text.find('\n'));
  bool done = false;
  std::string_view cell;
  for (int column = 1; CsvCells::Next(first, ',', done, cell); ++column) {
    int level = 0;
    if (!CsvCells::ParseInt(cell, level)) {
      CsvDetail::Fail(error, 1, column, "", "a 32-bit integer", cell);
      return false;
    }
    levels.push_back(level);
  }
  return true;
}
