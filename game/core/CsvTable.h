#pragma once
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// What a cell reader did with one cell.
enum class CsvCell {
  Stored,      // the field took the cell's value
  Unmatched,   // an enumeration text that names nothing: the field keeps its default
  NotInteger,  // an integer column holding something else: the table stops loading
};

/// Why a table stopped loading: where, and what the cell should have held.
struct CsvError {
  int line = 0;    // 1-based line of the file
  int column = 0;  // 1-based cell of that line
  std::string header;
  std::string expected;
  std::string found;

  /// One line for the log: "CSV/DataSkin line 4, column 1 (IdSkin): expected ..., found "x1"".
  std::string Describe(std::string_view asset) const;
};

/// An enumeration cell that matched none of its texts (the field kept its default). Not an error
/// when loading; the shipped-table check rejects it.
struct CsvUnmatched {
  int line = 0;
  int column = 0;
  std::string text;
};

/// Extra findings for the shipped-table check; loading passes none.
struct CsvReport {
  std::vector<std::string> missingColumns;
  std::vector<CsvUnmatched> unmatched;
  /// Lines that are empty, so their records are all defaults (a final line feed makes one).
  std::vector<int> emptyLines;
};

/// One column a table knows: its header text and how a cell under it fills the record.
template <class Record>
struct CsvColumn {
  std::string_view header;
  CsvCell (*read)(std::string_view cell, Record& record);
};

/// The cell rules shared by every table.
namespace CsvCells {
/// Leading and trailing white space removed (space, tab, CR, LF, VT, FF).
std::string_view Trim(std::string_view text);
/// A trimmed 32-bit decimal integer with an optional sign; false when the cell is anything else.
bool ParseInt(std::string_view cell, int& value);
/// Reads an integer cell into `field`.
CsvCell Int(std::string_view cell, int& field);
/// The text of `cell` as it stands, or trimmed, looked up in `names` (index = enumerator value).
/// The field keeps its value when nothing matches.
template <class Enum, std::size_t N>
CsvCell Match(std::string_view cell, const std::string_view (&names)[N], bool trimmed, Enum& field) {
  const std::string_view text = trimmed ? Trim(cell) : cell;
  for (std::size_t i = 0; i < N; ++i) {
    if (names[i] == text) {
      field = static_cast<Enum>(i);
      return CsvCell::Stored;
    }
  }
  return CsvCell::Unmatched;
}
/// `text` fit for a log line: control characters escaped ("\\r"), cut after 40 characters.
std::string Printable(std::string_view text);
/// The next piece of `text` up to `separator` (or the end); `text` is left after the separator.
/// Returns false once `text` is used up (`done` marks that the last piece was returned).
bool Next(std::string_view& text, char separator, bool& done, std::string_view& piece);
}  // namespace CsvCells

namespace CsvDetail {
/// A trimmed header cell and the index of the table column it names, or -1.
struct HeaderCell {
  std::string_view name;
  int column = -1;
};
/// Splits the header into trimmed cells (one allocation).
void SplitHeader(std::string_view header, std::vector<HeaderCell>& cells);
/// Fills the error for a cell at `line`/`column`.
void Fail(CsvError& error, int line, int column, std::string_view header, std::string_view expected,
          std::string_view found);
}  // namespace CsvDetail

/// Parses a comma-separated table into `rows`: split on line feed only (a carriage return stays in
/// the line), the first line is the header (cells trimmed), one record per further line, all fields
/// at their defaults before their cells are read. A cell under a header the table does not know is
/// skipped; an empty line is an all-default record (so a final line feed adds one). Returns false at
/// the first integer cell that is not an integer or line with more cells than the header; `rows`
/// then holds the records before that line.
template <class Record>
bool ParseCsvTable(std::string_view text, std::span<const CsvColumn<Record>> columns, std::vector<Record>& rows,
                   CsvError& error, CsvReport* report = nullptr) {
  rows.clear();
  std::string_view rest = text;
  bool done = false;
  std::string_view header;
  CsvCells::Next(rest, '\n', done, header);
  std::size_t lineCount = 1;
  for (char c : rest) lineCount += c == '\n' ? 1 : 0;
  rows.reserve(done ? 0 : lineCount);

  std::vector<CsvDetail::HeaderCell> headerCells;
  CsvDetail::SplitHeader(header, headerCells);
  for (CsvDetail::HeaderCell& cell : headerCells) {
    for (std::size_t k = 0; k < columns.size(); ++k) {
      if (columns[k].header == cell.name) cell.column = static_cast<int>(k);
    }
  }
  for (std::size_t k = 0; report != nullptr && k < columns.size(); ++k) {
    bool present = false;
    for (const CsvDetail::HeaderCell& cell : headerCells) present = present || cell.column == static_cast<int>(k);
    if (!present) report->missingColumns.emplace_back(columns[k].header);
  }

  std::string_view line;
  int lineNumber = 1;
  while (CsvCells::Next(rest, '\n', done, line)) {
    ++lineNumber;
    Record& record = rows.emplace_back();
    if (line.empty()) {
      if (report != nullptr) report->emptyLines.push_back(lineNumber);
      continue;
    }
    std::string_view cells = line;
    bool cellsDone = false;
    std::string_view cell;
    for (std::size_t j = 0; CsvCells::Next(cells, ',', cellsDone, cell); ++j) {
      const int cellNumber = static_cast<int>(j) + 1;
      if (j >= headerCells.size()) {
        CsvDetail::Fail(error, lineNumber, cellNumber, "",
                        "at most " + std::to_string(headerCells.size()) + " cells, as many as the header", cell);
        rows.pop_back();
        return false;
      }
      if (headerCells[j].column < 0) continue;
      const CsvCell result = columns[static_cast<std::size_t>(headerCells[j].column)].read(cell, record);
      if (result == CsvCell::NotInteger) {
        CsvDetail::Fail(error, lineNumber, cellNumber, headerCells[j].name, "a 32-bit integer", cell);
        rows.pop_back();
        return false;
      }
      if (result == CsvCell::Unmatched && report != nullptr) {
        report->unmatched.push_back({lineNumber, cellNumber, std::string(cell)});
      }
    }
  }
  return true;
}
