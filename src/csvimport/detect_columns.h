// Detection, column steps over the sample of data records: which column holds the date and in
// which notation, the number notation, the amount columns (one signed column, or money out and
// money in side by side), and the description and party columns.
#pragma once

#include <bit>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "csvimport/date.h"
#include "csvimport/formats.h"
#include "csvimport/reader.h"

namespace fernbook::csvimport {

using Sample = std::span<const Record>;
using HeaderTexts = std::vector<std::string>;

// The trimmed non-empty cells of a 1-based column, over the records long enough to have it.
std::vector<std::string_view> columnCells(Sample sample, int64_t column);

struct DateGuess {
  int64_t column = 0;
  std::string_view format;
};

// The first column (of at least two cells) that one of the four first date formats reads
// throughout, else the first that one of the further formats reads. When both day-first and
// month-first fit, the preferred one of them wins, else day-first.
std::optional<DateGuess> detectDateColumn(Sample sample, int64_t columns,
                                          std::string_view preferredFormat, TwoDigitYears years);

// detectDateColumn over the given formats only.
std::optional<DateGuess> detectDateColumnIn(Sample sample, int64_t columns,
                                            std::string_view preferredFormat, TwoDigitYears years,
                                            DateFormats formats);

struct NumberGuess {
  std::string_view format;
  std::vector<int64_t> numericColumns;  // the columns the chosen format reads throughout
};

// The number format that reads most of the numeric columns' cells, narrowed by decimal and then
// grouping evidence; among those left the preferred one, else the first.
NumberGuess detectNumberFormat(Sample sample, int64_t columns, int64_t dateColumn,
                               std::string_view preferredFormat);

bool allCellsNumeric(std::span<const std::string_view> cells, std::string_view numberFormat);
// A cell whose last "." or "," is the decimal character, followed by one or two digits.
bool hasDecimalEvidence(std::span<const std::string_view> cells, std::string_view numberFormat);
// A cell holding the grouping character (for a space grouping also the no-break space).
bool hasGroupingEvidence(std::span<const std::string_view> cells, std::string_view numberFormat);

// Per numeric column: which sample records hold a non-zero value (the sample has at most 50
// records, so one bit each), and which signs occur.
struct ColumnValues {
  int64_t column = 0;
  uint64_t nonZero = 0;
  bool negative = false;
  bool positive = false;
  [[nodiscard]] int64_t nonZeroCount() const { return std::popcount(nonZero); }
  [[nodiscard]] int signScore() const { return negative ? (positive ? 2 : 1) : 0; }
};

ColumnValues readColumnValues(Sample sample, int64_t column, std::string_view numberFormat);

// Whether a column may be money out or money in beside another: it has a non-zero value, and it
// does not hold both signs (such a column is one signed amount) unless its header names it
// money out or money in.
bool canBeHalfOfPair(const ColumnValues& values, std::string_view header);

struct AmountGuess {
  std::optional<int64_t> amount;
  std::optional<int64_t> expense;
  std::optional<int64_t> income;
  std::optional<int64_t> fee;   // beside a single amount column
  bool unsignedAmount = false;  // the single amount column has no negative value
};

// A pair of columns of which exactly one is non-zero in at least 90 % of the records (a fee
// column is never the money-in half), else the single column (not a balance) with the richest
// signs: both signs, then negatives only, a fee column giving way on a tie; with it the fee
// column beside it.
std::optional<AmountGuess> detectAmountColumns(Sample sample,
                                               std::span<const int64_t> numericColumns,
                                               std::string_view numberFormat,
                                               const HeaderTexts& header);

struct ExpenseIncome {
  int64_t expense = 0;
  int64_t income = 0;
};

// Which of the pair (a before b) is money out: by their header words, else the column with more
// non-zero values (a on a tie).
ExpenseIncome assignExpenseIncome(int64_t a, int64_t b, int64_t nonZeroA, int64_t nonZeroB,
                                  const HeaderTexts& header);

// The first numeric column other than the amount whose header names a fee ("fee", "charge",
// "commission").
std::optional<int64_t> detectFeeColumn(std::span<const int64_t> numericColumns,
                                       int64_t amountColumn, const HeaderTexts& header);

// The first unused column of at least two cells that are all direction marks of one vocabulary
// ("D" and "C", or "Debit" and "Credit", ...): it gives the sign of an unsigned amount.
std::optional<int64_t> detectDirectionColumn(Sample sample, int64_t columns,
                                             std::span<const int64_t> used);

struct TextGuess {
  std::optional<int64_t> description;
  std::optional<int64_t> party;
};

// The description: among unused columns of mostly text, a header naming it first, then the most
// text per cell. The party: the first other unused column whose header names it.
TextGuess detectTextColumns(Sample sample, int64_t columns, std::span<const int64_t> used,
                            const HeaderTexts& header, TwoDigitYears years);

}  // namespace fernbook::csvimport
