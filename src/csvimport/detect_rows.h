// Detection, first steps: which delimiter separates the file's cells, and where its header
// and its data begin.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "apperror/result.h"
#include "csvimport/date.h"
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

// A record that has a date cell and, in another cell, an amount, among its first
// kDetectedColumns cells.
bool isDataRow(const Record& record, TwoDigitYears years);

struct RowLayout {
  int64_t headerRow = 0;  // 1-based record number, 0 when the file has no header
  int64_t startAtRow = 0;
};

// The first data row among the first 20 records, and the nearest record above it that looks
// like a header (the data's modal cell count, two or more cells, none a date or an amount, of
// its first kDetectedColumns).
// Nothing when no data row is found.
std::optional<RowLayout> detectRowLayout(std::span<const Record> records, TwoDigitYears years);

}  // namespace fernbook::csvimport
