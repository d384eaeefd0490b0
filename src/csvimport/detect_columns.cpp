/*
 * Works out what a statement's columns hold from the cells of sample records, with header words to
 * settle what the cells leave open. No state is kept between calls: the date column goes into
 * detectNumberFormat, whose format and numeric columns go into detectAmountColumns, so these steps
 * follow in that order. The direction and text steps instead take a list of columns already used
 * and skip them. Column numbers are 1-based, and columns are tried from left to right, so an
 * earlier one wins where nothing else decides.
 */
#include "csvimport/detect_columns.h"

#include <algorithm>
#include <bit>

#include "csvimport/amount.h"
#include "csvimport/amount_decorations.h"
#include "csvimport/date.h"
#include "csvimport/direction.h"
#include "csvimport/formats.h"
#include "csvimport/header_words.h"
#include "csvimport/row.h"
#include "text/trim.h"

namespace fernbook::csvimport {
namespace {

constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

// The digits and marks of an amount cell, without the currency and sign around them (the space
// before "EUR" is no grouping, the minus after "12,50" no digit).
std::string_view numberPart(std::string_view cell) {
  const auto bare = undecorateAmount(cell);
  return bare ? bare->number : cell;
}

bool contains(std::span<const int64_t> columns, int64_t column) {
  return std::find(columns.begin(), columns.end(), column) != columns.end();
}

bool isFeeColumn(int64_t column, const HeaderTexts& header) {
  return headerMatches(headerCell(header, column), header_words::kFee);
}

// The XOR of two masks has a bit for each record in which just one of the two columns is non-zero.
// Records where both or neither hold a value count against the pair, so an amount and a balance
// filled in on every line do not qualify.
std::optional<AmountGuess> detectPair(const std::vector<ColumnValues>& values, size_t sampleSize,
                                      const HeaderTexts& header) {
  struct Candidate {
    const ColumnValues* a;
    const ColumnValues* b;
    int64_t count;
  };
  std::vector<Candidate> qualifying;
  for (size_t i = 0; i < values.size(); ++i) {
    if (!canBeHalfOfPair(values[i], headerCell(header, values[i].column))) {
      continue;
    }
    for (size_t j = i + 1; j < values.size(); ++j) {
      if (!canBeHalfOfPair(values[j], headerCell(header, values[j].column))) {
        continue;
      }
      const int64_t exactlyOne = std::popcount(values[i].nonZero ^ values[j].nonZero);
      // At least 90 % in whole numbers, without rounding: of 20 records 18 are enough (180 >=
      // 180), and of 11 it takes 10, since 9 give only 90 against 99.
      if (10 * exactlyOne >= 9 * static_cast<int64_t>(sampleSize)) {
        qualifying.push_back({&values[i], &values[j], exactlyOne});
      }
    }
  }
  // The most rows with exactly one of the two, the pair found first on a tie.
  std::stable_sort(qualifying.begin(), qualifying.end(),
                   [](const Candidate& x, const Candidate& y) { return x.count > y.count; });
  // Later candidates get their turn when a better one is rejected. Say an amount is filled in all
  // 20 records and a fee in 2 of them: 18 bits differ, so the pair qualifies. Unless header words
  // say otherwise, the amount has more values and becomes the expense, and the fee is left as
  // income and turned down.
  for (const auto& pair : qualifying) {
    const auto roles = assignExpenseIncome(pair.a->column, pair.b->column, pair.a->nonZeroCount(),
                                           pair.b->nonZeroCount(), header);
    if (isFeeColumn(roles.income, header)) {
      continue;  // a fee beside the amount, not money in
    }
    AmountGuess guess;
    guess.expense = roles.expense;
    guess.income = roles.income;
    return guess;
  }
  return std::nullopt;
}

std::optional<AmountGuess> detectSingle(const std::vector<ColumnValues>& values,
                                        const HeaderTexts& header) {
  const ColumnValues* best = nullptr;
  // The richest signs win; between equal signs a fee column gives way to another, and then the
  // earlier column wins.
  const auto rank = [&](const ColumnValues& c) {
    // Pairs compare element by element, so the fee test counts only between equal sign scores: a
    // fee column with both signs (2, false) still beats an unsigned amount (0, true).
    return std::pair{c.signScore(), !isFeeColumn(c.column, header)};
  };
  for (const auto& column : values) {
    // A running balance can hold both signs and would then outrank an amount column with fewer, so
    // it is left out before ranking.
    if (headerMatches(headerCell(header, column.column), header_words::kBalance)) {
      continue;
    }
    if (best == nullptr || rank(column) > rank(*best)) {
      best = &column;
    }
  }
  if (best == nullptr) {
    return std::nullopt;
  }
  AmountGuess guess;
  guess.amount = best->column;
  guess.unsignedAmount = !best->negative;
  return guess;
}

}  // namespace

bool canBeHalfOfPair(const ColumnValues& values, std::string_view header) {
  // An all-zero column would seem to pair with any well-filled one, because XOR with an empty mask
  // gives back the other mask unchanged.
  if (values.nonZero == 0) {
    return false;
  }
  // Both signs make one signed amount (an amount beside a mostly zero fee is no pair), unless
  // the header says money out or in: a debit column may hold a reversal.
  return !(values.negative && values.positive) || headerMatches(header, header_words::kExpense) ||
         headerMatches(header, header_words::kIncome);
}

std::optional<int64_t> detectFeeColumn(std::span<const int64_t> numericColumns,
                                       int64_t amountColumn, const HeaderTexts& header) {
  for (const int64_t column : numericColumns) {
    if (column != amountColumn && isFeeColumn(column, header)) {
      return column;
    }
  }
  return std::nullopt;
}

std::optional<int64_t> detectDirectionColumn(Sample sample, int64_t columns,
                                             std::span<const int64_t> used) {
  for (int64_t column = 1; column <= columns; ++column) {
    if (contains(used, column)) {
      continue;
    }
    const auto cells = columnCells(sample, column);
    if (cells.size() < 2) {
      continue;
    }
    const auto first = directionMarkOf(cells.front());
    const bool marks = first && std::all_of(cells.begin(), cells.end(), [&](std::string_view cell) {
                         const auto mark = directionMarkOf(cell);
                         // Just the vocabulary is compared, not the direction, so a sample in
                         // which every line is marked "D" qualifies as well.
                         return mark && mark->vocabulary == first->vocabulary;
                       });
    if (marks) {
      return column;
    }
  }
  return std::nullopt;
}

// Goes record by record rather than through columnCells, because bit r must stand for record r if
// the masks of two columns are to be compared. A cell that is unreadable or zero leaves its bit
// clear.
ColumnValues readColumnValues(Sample sample, int64_t column, std::string_view numberFormat) {
  ColumnValues values{column};
  // Shifting a 64-bit value by 64 or more is undefined, hence the limit. The sample has to stay
  // within it, as detectPair measures its share against the full sample size.
  for (size_t r = 0; r < sample.size() && r < 64; ++r) {
    const auto value = parseAmount(trimmedCell(sample[r], column), numberFormat);
    if (!value || *value == 0) {
      continue;
    }
    values.nonZero |= uint64_t{1} << r;
    (*value < 0 ? values.negative : values.positive) = true;
  }
  return values;
}

// The result holds views, so the records must outlive it. Blank cells are skipped, which means
// that an index in the result is not a record number.
std::vector<std::string_view> columnCells(Sample sample, int64_t column) {
  std::vector<std::string_view> cells;
  for (const auto& record : sample) {
    const std::string_view cell = trimmedCell(record, column);
    if (!cell.empty()) {
      cells.push_back(cell);
    }
  }
  return cells;
}

// Stops at the first column that some format reads in full; a single cell that fails rules the
// format out for that column. With "03/04/2025" and "25/04/2025" only day-first is left of the
// slash notations, because there is no month 25.
std::optional<DateGuess> detectDateColumnIn(Sample sample, int64_t columns,
                                            std::string_view preferredFormat, TwoDigitYears years,
                                            DateFormats formats) {
  for (int64_t column = 1; column <= columns; ++column) {
    const auto cells = columnCells(sample, column);
    if (cells.size() < 2) {
      continue;
    }
    std::vector<std::string_view> matching;
    for (const auto format : formats) {
      const bool all = std::all_of(cells.begin(), cells.end(), [&](std::string_view cell) {
        return parseDateStrict(cell, format, years);
      });
      if (all) {
        matching.push_back(format);
      }
    }
    if (matching.empty()) {
      continue;
    }
    // Past this point the answer is one of the two slash notations whatever matched, so a list
    // passed in must not hold any other two formats that can read the same cells.
    if (matching.size() == 1) {
      return DateGuess{column, matching.front()};
    }
    // Every day is 12 or less: the two slash notations both fit, and the account's own
    // choice between them stands.
    return DateGuess{column, preferredFormat == date_format::kMonthFirst ? date_format::kMonthFirst
                                                                         : date_format::kDayFirst};
  }
  return std::nullopt;
}

// Makes two full passes instead of one over all formats, so a column in one of the first notations
// wins even over a column further left in another: with "20250103" in column 1 and "2025-01-03" in
// column 3, the guess is column 3.
std::optional<DateGuess> detectDateColumn(Sample sample, int64_t columns,
                                          std::string_view preferredFormat, TwoDigitYears years) {
  if (auto guess = detectDateColumnIn(sample, columns, preferredFormat, years, kDateFormats)) {
    return guess;
  }
  return detectDateColumnIn(sample, columns, preferredFormat, years, kFurtherDateFormats);
}

bool allCellsNumeric(std::span<const std::string_view> cells, std::string_view numberFormat) {
  // all_of is true for an empty list, so without the first test a column with no cells would pass
  // as numeric.
  return !cells.empty() && std::all_of(cells.begin(), cells.end(), [&](std::string_view cell) {
    return normalizeAmount(cell, numberFormat).has_value();
  });
}

bool hasDecimalEvidence(std::span<const std::string_view> cells, std::string_view numberFormat) {
  const char decimal = notationOf(numberFormat).decimal;
  return std::any_of(cells.begin(), cells.end(), [&](std::string_view whole) {
    const std::string_view cell = numberPart(whole);
    const size_t last = cell.find_last_of(".,");
    if (last == std::string_view::npos || cell[last] != decimal) {
      return false;
    }
    const std::string_view after = cell.substr(last + 1);
    // In "1.234,56" the two digits after the last mark speak for a decimal comma. Three digits
    // prove nothing, because "1,234" may just as well be a grouped whole number.
    return !after.empty() && after.size() <= 2 &&
           std::all_of(after.begin(), after.end(), [](char c) { return c >= '0' && c <= '9'; });
  });
}

bool hasGroupingEvidence(std::span<const std::string_view> cells, std::string_view numberFormat) {
  const char grouping = notationOf(numberFormat).grouping;
  return std::any_of(cells.begin(), cells.end(), [&](std::string_view whole) {
    const std::string_view cell = numberPart(whole);
    return cell.find(grouping) != std::string_view::npos ||
           (grouping == ' ' && cell.find(kNoBreakSpace) != std::string_view::npos);
  });
}

// A column joins the pool when at least one format reads all its cells; each format is then scored
// by the pooled cells it reads. The winner need not read every pooled column, so the columns are
// checked against it again at the end.
NumberGuess detectNumberFormat(Sample sample, int64_t columns, int64_t dateColumn,
                               std::string_view preferredFormat) {
  std::vector<std::pair<int64_t, std::vector<std::string_view>>> numeric;
  std::vector<std::string_view> pool;
  for (int64_t column = 1; column <= columns; ++column) {
    if (column == dateColumn) {
      continue;
    }
    auto cells = columnCells(sample, column);
    const bool isNumeric = std::any_of(kNumberFormats.begin(), kNumberFormats.end(),
                                       [&](auto format) { return allCellsNumeric(cells, format); });
    if (isNumeric) {
      pool.insert(pool.end(), cells.begin(), cells.end());
      numeric.emplace_back(column, std::move(cells));
    }
  }

  std::vector<std::string_view> candidates;
  size_t bestScore = 0;
  for (const auto format : kNumberFormats) {
    const auto score =
        static_cast<size_t>(std::count_if(pool.begin(), pool.end(), [&](std::string_view cell) {
          return normalizeAmount(cell, format).has_value();
        }));
    // The first format enters even with a score of 0, so candidates is never empty and front()
    // below is valid. With an empty pool all formats tie at 0 and the preference decides.
    if (candidates.empty() || score > bestScore) {
      candidates = {format};
      bestScore = score;
    } else if (score == bestScore) {
      candidates.push_back(format);
    }
  }
  // Narrow a tie by evidence, but only when some candidate has it.
  const auto narrow = [&](auto hasEvidence) {
    if (candidates.size() < 2) {
      return;
    }
    std::vector<std::string_view> kept;
    std::copy_if(candidates.begin(), candidates.end(), std::back_inserter(kept),
                 [&](std::string_view format) { return hasEvidence(pool, format); });
    if (!kept.empty()) {
      candidates = std::move(kept);
    }
  };
  // Decimal evidence goes first because a format that groups with commas also finds its grouping
  // character in "12,50". Grouping then parts formats with the same decimal character: "1 234,56"
  // speaks for the one that groups with a space.
  narrow(hasDecimalEvidence);
  narrow(hasGroupingEvidence);

  NumberGuess guess;
  const auto preferred = std::find(candidates.begin(), candidates.end(), preferredFormat);
  guess.format = preferred != candidates.end() ? *preferred : candidates.front();
  for (const auto& [column, cells] : numeric) {
    if (allCellsNumeric(cells, guess.format)) {
      guess.numericColumns.push_back(column);
    }
  }
  return guess;
}

std::optional<AmountGuess> detectAmountColumns(Sample sample,
                                               std::span<const int64_t> numericColumns,
                                               std::string_view numberFormat,
                                               const HeaderTexts& header) {
  std::vector<ColumnValues> values;
  values.reserve(numericColumns.size());
  for (const int64_t column : numericColumns) {
    values.push_back(readColumnValues(sample, column, numberFormat));
  }
  // The pair has to be tried first, since detectSingle would take one half of it for the whole
  // amount.
  if (auto pair = detectPair(values, sample.size(), header)) {
    return pair;
  }
  auto single = detectSingle(values, header);
  if (single) {
    single->fee = detectFeeColumn(numericColumns, *single->amount, header);
  }
  return single;
}

ExpenseIncome assignExpenseIncome(int64_t a, int64_t b, int64_t nonZeroA, int64_t nonZeroB,
                                  const HeaderTexts& header) {
  const std::string_view ha = headerCell(header, a);
  const std::string_view hb = headerCell(header, b);
  // One matching header is enough to place both columns. This order is tested first, so it also
  // wins when the headers would support either.
  if (headerMatches(ha, header_words::kExpense) || headerMatches(hb, header_words::kIncome)) {
    return {a, b};
  }
  if (headerMatches(hb, header_words::kExpense) || headerMatches(ha, header_words::kIncome)) {
    return {b, a};
  }
  return nonZeroB > nonZeroA ? ExpenseIncome{b, a} : ExpenseIncome{a, b};
}

TextGuess detectTextColumns(Sample sample, int64_t columns, std::span<const int64_t> used,
                            const HeaderTexts& header, TwoDigitYears years) {
  TextGuess guess;
  bool bestNamed = false;
  double bestScore = 0;
  for (int64_t column = 1; column <= columns; ++column) {
    if (contains(used, column)) {
      continue;
    }
    const auto cells = columnCells(sample, column);
    if (cells.size() < 2) {
      continue;
    }
    size_t text = 0;
    size_t bytes = 0;
    for (const std::string_view cell : cells) {
      text += isDateCell(cell, years) || isAmountCell(cell) ? 0 : 1;
      bytes += cell.size();
    }
    const double count = static_cast<double>(cells.size());
    const double ratio = static_cast<double>(text) / count;
    if (ratio < 0.8) {
      continue;
    }
    const bool named = headerMatches(headerCell(header, column), header_words::kDescription);
    // Share of text times average bytes per cell: 10 cells with 200 bytes in all, 9 of them text,
    // give 0.9 * 20 = 18. A header that names the description outweighs any score.
    const double score = ratio * static_cast<double>(bytes) / count;
    if (!guess.description || (named && !bestNamed) || (named == bestNamed && score > bestScore)) {
      guess.description = column;
      bestNamed = named;
      bestScore = score;
    }
  }
  for (int64_t column = 1; column <= columns; ++column) {
    // The party is chosen by its header alone, without the text test above. When no description
    // was found, the comparison with the empty optional is true for every column.
    if (!contains(used, column) && column != guess.description &&
        headerMatches(headerCell(header, column), header_words::kParty)) {
      guess.party = column;
      break;
    }
  }
  return guess;
}

}  // namespace fernbook::csvimport
