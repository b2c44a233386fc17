/*
 * Supplies the cell rules and error text behind the CSV reader. ParseCsvTable, in the header,
 * drives it: Next cuts the text into lines and then a line into cells, and Fail records why a load
 * stopped. Pieces and header names are views into the caller's text, which must outlive them,
 * while error strings are copies.
 */
#include "game/core/CsvTable.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

}  // namespace

namespace CsvCells {

// A stray "\r" is the usual culprit, so it is shown rather than printed.
std::string Printable(std::string_view text) {
  constexpr std::size_t kMaxShown = 40;
  std::string shown;
  for (std::size_t i = 0; i < text.size() && i < kMaxShown; ++i) {
    // Without the unsigned cast, bytes from 0x80 up would be negative where char is signed and be
    // escaped as control characters.
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\r') {
      shown += "\\r";
    } else if (c == '\t') {
      shown += "\\t";
    } else if (c < 0x20 || c == 0x7f) {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02x", c);
      shown += code;
    } else {
      shown += static_cast<char>(c);
    }
  }
  // The limit counts input bytes, so escapes can make the shown text longer than 40.
  if (text.size() > kMaxShown) shown += "...";
  return shown;
}

}  // namespace CsvCells

std::string CsvError::Describe(std::string_view asset) const {
  std::string text(asset);
  text += " line " + std::to_string(line) + ", column " + std::to_string(column);
  if (!header.empty()) text += " (" + header + ")";
  text += ": expected " + expected + ", found \"" + found + "\"";
  return text;
}

namespace CsvCells {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

bool ParseInt(std::string_view cell, int& value) {
  std::string_view digits = Trim(cell);
  // from_chars takes a minus sign but not a plus sign.
  if (!digits.empty() && digits.front() == '+') {
    digits.remove_prefix(1);
    // Without this, "+-5" would lose its plus and parse as -5.
    if (!digits.empty() && digits.front() == '-') return false;
  }
  if (digits.empty()) return false;
  int parsed = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
  // "12x" stops at the x and fails the end test; 2147483648 sets the error. Either way `value` is
  // untouched.
  if (error != std::errc() || end != digits.data() + digits.size()) return false;
  value = parsed;
  return true;
}

CsvCell Int(std::string_view cell, int& field) { return ParseInt(cell, field) ? CsvCell::Stored : CsvCell::NotInteger; }

// "a,,b" gives "a", "" and "b"; "a," gives "a" and "". Empty text still gives one empty piece, so
// `done`, not emptiness, ends the loop.
bool Next(std::string_view& text, char separator, bool& done, std::string_view& piece) {
  if (done) return false;
  const std::size_t at = text.find(separator);
  if (at == std::string_view::npos) {
    piece = text;
    text = {};
    done = true;
  } else {
    piece = text.substr(0, at);
    text.remove_prefix(at + 1);
  }
  return true;
}

}  // namespace CsvCells

namespace CsvDetail {

void SplitHeader(std::string_view header, std::vector<HeaderCell>& cells) {
  // One more cell than there are commas.
  cells.reserve(static_cast<std::size_t>(std::count(header.begin(), header.end(), ',')) + 1);
  std::string_view rest = header;
  bool done = false;
  std::string_view cell;
  while (CsvCells::Next(rest, ',', done, cell)) cells.push_back({CsvCells::Trim(cell), -1});
}

void Fail(CsvError& error, int line, int column, std::string_view header, std::string_view expected,
          std::string_view found) {
  error.line = line;
  error.column = column;
  error.header = std::string(header);
  error.expected = std::string(expected);
  error.found = CsvCells::Printable(found);
}

}  // namespace CsvDetail
