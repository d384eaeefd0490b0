// Detection, first steps: which delimiter separates the file's cells, and where its header
// and its data begin.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "apperror/result.h"
#include "csvimport/date.h"
#include "csvimport/formats.h"
#include "csvimport/reader.h"

namespace fernbook::csvimport {

// Detection looks at the first 64 columns only: a statement's fields come early, and pairing
// the amount columns costs the square of their number.
inline constexpr int64_t kDetectedColumns = 64;

// The cell count most records have; between equally frequent counts the larger one.
int64_t modalCellCount(std::span<const Record> records);

struct DelimiterGuess {
  std::string_view delimiter;
  std::vector<Record> records;  // the file's first records read with it
};

// Tries ",", ";" and tab on the first 100 records: a delimiter qualifies when at least two
// records share a modal count of two or more cells; the most records at the modal count win,
// then the larger count, then the earlier delimiter. None qualifying is the public error
// "could not detect the file structure — is this a CSV export?".
Result<DelimiterGuess> detectDelimiter(std::string_view text);

// A record that has a date cell (in one of the formats) and, in another cell, an amount, among
// its first kDetectedColumns cells.
bool isDataRow(const Record& record, TwoDigitYears years,
               DateFormats dateFormats = kAllDateFormats);

// The cell count of the data records: the modal count, and the modal count once each record's
// trailing empty cells are left out (exports that end every data line with a separator).
struct DataWidth {
  int64_t cells = 0;
  int64_t cellsBeforeTrailingEmpty = 0;
};
DataWidth dataWidthOf(std::span<const Record> dataRecords);

// The record's cell count without its trailing empty cells.
int64_t cellsBeforeTrailingEmpty(const Record& record);

// A header has as many cells as the data records, counted either way.
bool headerFitsDataWidth(const Record& header, const DataWidth& width);

struct RowLayout {
  int64_t headerRow = 0;  // 1-based record number, 0 when the file has no header
  int64_t startAtRow = 0;
};

// The first data row among the first 20 records, and the nearest record above it that looks
// like a header (the data's width, two or more cells, none a date or an amount, of its first
// kDetectedColumns). Dates are first looked for in the four first notations, and only when no
// data row has one in the further notations too. Nothing when no data row is found.
std::optional<RowLayout> detectRowLayout(std::span<const Record> records, TwoDigitYears years);

// detectRowLayout with dates in the given notations only.
std::optional<RowLayout> detectRowLayoutWith(std::span<const Record> records, TwoDigitYears years,
                                             DateFormats dateFormats);

}  // namespace fernbook::csvimport
