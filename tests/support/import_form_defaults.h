// The import mapping the interface sends for an account that has none saved yet (separate
// amount columns, expense in column 3), as the tests and benchmarks pass it to detection.
#pragma once

#include <string>

#include "model/records.h"

namespace fernbook::testing {

inline model::ImportConfig importFormDefaults(const std::string& accountId) {
  model::ImportConfig config;
  config.AccountId = accountId;
  config.FileFormat = "csv";
  config.Delimiter = ",";
  config.DateFormat = "yyyy-mm-dd";
  config.NumberFormat = "COMMA_DOT";
  config.HeaderRow = 1;
  config.StartAtRow = 2;
  config.ColDate = 1;
  config.ColDescription = 2;
  config.ColExpense = 3;
  config.SignConvention = "negative_is_expense";
  return config;
}

}  // namespace fernbook::testing
