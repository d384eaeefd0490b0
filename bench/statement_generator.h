// A deterministic bank statement for the import benchmarks: a header, then rows of day-first
// dotted dates, descriptions and parties from the large ledger's spending plans (so category
// suggestion finds real history), money out and money in in separate columns with decimal
// commas, and a running balance. About one row in twenty repeats the purchase before it (same
// day, amount and description), as a statement does when a card is used twice.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "apperror/result.h"

namespace fernbook::bench {

struct StatementShape {
  uint64_t seed = 20260101;
  int64_t rows = 100000;
  int firstYear = 2026;  // after the large ledger's years, as a new statement is
  double repeatShare = 0.05;
};

struct GeneratedStatement {
  int64_t rows = 0;
  int64_t repeatedRows = 0;  // rows identical to the row before them
};

// The balance before the first row.
inline constexpr double kOpeningBalance = 25000;

// One row of the statement, whatever format writes it.
struct StatementLine {
  std::string date;  // YYYY-MM-DD
  std::string description;
  std::string party;
  double amount = 0;   // to the cent; negative is money out
  double balance = 0;  // after the row
};

struct GeneratedRows {
  std::vector<StatementLine> rows;
  GeneratedStatement facts;
};

// The rows every format of the benchmark statement writes.
GeneratedRows generateStatementRows(const StatementShape& shape);

// The rows as the CSV export of a Croatian bank.
Result<GeneratedStatement> writeStatement(const std::string& path, const StatementShape& shape);

}  // namespace fernbook::bench
