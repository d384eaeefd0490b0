// Pairing rows that look like the two halves of a transfer between a person's own accounts:
// opposite signs, dated at most five days apart, and the same absolute amount in the same
// currency, or within 2 % of it after conversion at the rate table when the currencies differ.
// Each row is paired with its best match (the amount closest, then the date), and no row is in
// two pairs: the closest pairs of all are taken first, so a row whose best match is closer to
// another row takes its next best.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "figures/rate_table.h"

namespace fernbook::service {

using figures::ValueMap;

struct MatchRow {
  std::string accountId;
  std::string currency;
  int64_t day = 0;  // days since 1970-01-01
  double amount = 0;
};

struct MatchedPair {
  size_t row = 0;        // into the rows
  size_t candidate = 0;  // into the candidates
  int64_t daysApart = 0;
  bool exact = false;  // the same amount in the same currency
  // The candidate's amount converted into the row's currency, less the row's, relative to the
  // row's: 0 for an exact pair, at most 0.02.
  double amountGap = 0;
};

inline constexpr int64_t kMatchDays = 5;
inline constexpr double kMatchAcrossCurrencies = 0.02;

// The pairs of rows with candidates of other accounts, in the order of the rows.
std::vector<MatchedPair> matchTransfers(const std::vector<MatchRow>& rows,
                                        const std::vector<MatchRow>& candidates,
                                        const ValueMap& values);

}  // namespace fernbook::service
