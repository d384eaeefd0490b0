// A deterministic bank statement for the import benchmarks: a header, then rows of day-first
// dotted dates, descriptions and parties from the large ledger's spending plans (so category
// suggestion finds real history), money out and money in in separate columns with decimal
// commas, and a running balance. About one row in twenty repeats the purchase before it (same
// day, amount and description), as a statement does when a card is used twice.
#pragma once

#include <cstdint>
#include <string>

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

Result<GeneratedStatement> writeStatement(const std::string& path, const StatementShape& shape);

}  // namespace fernbook::bench
