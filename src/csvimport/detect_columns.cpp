#include "csvimport/detect_columns.h"

#include <algorithm>
#include <bit>

#include "csvimport/amount.h"
#include "csvimport/date.h"
#include "csvimport/formats.h"
#include "csvimport/header_words.h"
#include "csvimport/row.h"
#include "text/trim.h"

namespace fernbook::csvimport {
namespace {

constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

bool contains(std::span<const int64_t> columns, int64_t column) {
  return std::find(columns.begin(), columns.end(), column) != columns.end();
}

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

ColumnValues readValues(Sample sample, int64_t column, std::string_view numberFormat) {
  ColumnValues values{column};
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

std::optional<AmountGuess> detectPair(const std::vector<ColumnValues>& values, size_t sampleSize,
                                      const HeaderTexts& header) {
  const ColumnValues* bestA = nullptr;
  const ColumnValues* bestB = nullptr;
  int64_t bestCount = -1;
  for (size_t i = 0; i < values.size(); ++i) {
    if (values[i].nonZero == 0) {
      continue;
    }
    for (size_t j = i + 1; j < values.size(); ++j) {
      if (values[j].nonZero == 0) {
        continue;
      }
      const int64_t exactlyOne = std::popcount(values[i].nonZero ^ values[j].nonZero);
      if (10 * exactlyOne >= 9 * static_cast<int64_t>(sampleSize) && exactlyOne > bestCount) {
        bestA = &values[i];
        bestB = &values[j];
        bestCount = exactlyOne;
      }
    }
  }
  if (bestA == nullptr) {
    return std::nullopt;
  }
  const auto roles = assignExpenseIncome(bestA->column, bestB->column, bestA->nonZeroCount(),
                                         bestB->nonZeroCount(), header);
  return AmountGuess{std::nullopt, roles.expense, roles.income};
}

std::optional<AmountGuess> detectSingle(const std::vector<ColumnValues>& values,
                                        const HeaderTexts& header) {
  const ColumnValues* best = nullptr;
  for (const auto& column : values) {
    if (headerMatches(headerCell(header, column.column), header_words::kBalance)) {
      continue;
    }
    if (best == nullptr || column.signScore() > best->signScore()) {
      best = &column;
    }
  }
  if (best == nullptr) {
    return std::nullopt;
  }
  return AmountGuess{best->column, std::nullopt, std::nullopt};
}

}  // namespace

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

std::optional<DateGuess> detectDateColumn(Sample sample, int64_t columns,
                                          std::string_view preferredFormat, TwoDigitYears years) {
  for (int64_t column = 1; column <= columns; ++column) {
    const auto cells = columnCells(sample, column);
    if (cells.size() < 2) {
      continue;
    }
    std::vector<std::string_view> matching;
    for (const auto format : kDateFormats) {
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

bool allCellsNumeric(std::span<const std::string_view> cells, std::string_view numberFormat) {
  return !cells.empty() && std::all_of(cells.begin(), cells.end(), [&](std::string_view cell) {
    return normalizeAmount(cell, numberFormat).has_value();
  });
}

bool hasDecimalEvidence(std::span<const std::string_view> cells, std::string_view numberFormat) {
  const char decimal = notationOf(numberFormat).decimal;
  return std::any_of(cells.begin(), cells.end(), [&](std::string_view cell) {
    const size_t last = cell.find_last_of(".,");
    if (last == std::string_view::npos || cell[last] != decimal) {
      return false;
    }
    const std::string_view after = cell.substr(last + 1);
    return !after.empty() && after.size() <= 2 &&
           std::all_of(after.begin(), after.end(), [](char c) { return c >= '0' && c <= '9'; });
  });
}

bool hasGroupingEvidence(std::span<const std::string_view> cells, std::string_view numberFormat) {
  const char grouping = notationOf(numberFormat).grouping;
  return std::any_of(cells.begin(), cells.end(), [&](std::string_view cell) {
    return cell.find(grouping) != std::string_view::npos ||
           (grouping == ' ' && cell.find(kNoBreakSpace) != std::string_view::npos);
  });
}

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
    values.push_back(readValues(sample, column, numberFormat));
  }
  if (auto pair = detectPair(values, sample.size(), header)) {
    return pair;
  }
  return detectSingle(values, header);
}

ExpenseIncome assignExpenseIncome(int64_t a, int64_t b, int64_t nonZeroA, int64_t nonZeroB,
                                  const HeaderTexts& header) {
  const std::string_view ha = headerCell(header, a);
  const std::string_view hb = headerCell(header, b);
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
    const double score = ratio * static_cast<double>(bytes) / count;
    if (!guess.description || (named && !bestNamed) || (named == bestNamed && score > bestScore)) {
      guess.description = column;
      bestNamed = named;
      bestScore = score;
    }
  }
  for (int64_t column = 1; column <= columns; ++column) {
    if (!contains(used, column) && column != guess.description &&
        headerMatches(headerCell(header, column), header_words::kParty)) {
      guess.party = column;
      break;
    }
  }
  return guess;
}

}  // namespace fernbook::csvimport
