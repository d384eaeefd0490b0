// The import mapping the interface sends for an account that has none saved yet (separate
// amount columns, expense in column 3), as the tests and benchmarks pass it to detection, and
// the mapping of simple statements with one signed amount column.
#pragma once

#include <string>

#include "model/records.h"

namespace fernbook::testing {

inline model::ImportConfig importFormDefaults(const std::string& accountId) {
  return model::ImportConfig{.AccountId = accountId,
                             .FileFormat = "csv",
                             .Delimiter = ",",
                             .DateFormat = "yyyy-mm-dd",
                             .NumberFormat = "COMMA_DOT",
                             .HeaderRow = 1,
                             .StartAtRow = 2,
                             .ColDate = 1,
                             .ColDescription = 2,
                             .ColExpense = 3,
                             .ColIncome = std::nullopt,
                             .ColAmount = std::nullopt,
                             .ColParty = std::nullopt,
                             .SignConvention = "negative_is_expense",
                             .ColDirection = std::nullopt,
                             .ColFee = std::nullopt};
}

// The mapping of "date,description,amount" statements with a header row: one signed amount
// column, negative amounts spent.
inline model::ImportConfig signedAmountMapping(const std::string& accountId) {
  model::ImportConfig c = importFormDefaults(accountId);
  c.ColExpense = std::nullopt;
  c.ColAmount = 3;
  return c;
}

}  // namespace fernbook::testing
