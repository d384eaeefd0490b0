#include "service/import/transfer_matcher.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace fernbook::service {
namespace {

// Amounts are read from decimal text, so two rows of the same amount hold the same value; the
// margin only absorbs a sum of parts.
constexpr double kSameAmount = 0.0005;

// A currency without a rate is indexed at face value: it can then only meet its own currency.
double valueOf(const ValueMap& values, const std::string& currency) {
  const auto it = values.find(currency);
  return it != values.end() && it->second > 0 ? it->second : 1.0;
}

bool hasValue(const ValueMap& values, const std::string& currency) {
  const auto it = values.find(currency);
  return it != values.end() && it->second > 0;
}

struct Indexed {
  double size = 0;  // the absolute amount in the base currency
  size_t index = 0;
};

// The candidates of one sign, per day, ordered by size.
using DayIndex = std::unordered_map<int64_t, std::vector<Indexed>>;

DayIndex indexBy(const std::vector<MatchRow>& candidates, const ValueMap& values, bool negative) {
  DayIndex out;
  for (size_t i = 0; i < candidates.size(); ++i) {
    const MatchRow& c = candidates[i];
    if (c.amount == 0 || (c.amount < 0) != negative) {
      continue;
    }
    out[c.day].push_back({std::abs(c.amount) * valueOf(values, c.currency), i});
  }
  for (auto& [day, list] : out) {
    std::sort(list.begin(), list.end(),
              [](const Indexed& a, const Indexed& b) { return a.size < b.size; });
  }
  return out;
}

}  // namespace

std::vector<MatchedPair> matchTransfers(const std::vector<MatchRow>& rows,
                                        const std::vector<MatchRow>& candidates,
                                        const ValueMap& values) {
  const DayIndex negatives = indexBy(candidates, values, true);
  const DayIndex positives = indexBy(candidates, values, false);
  std::vector<MatchedPair> possible;
  for (size_t r = 0; r < rows.size(); ++r) {
    const MatchRow& row = rows[r];
    if (row.amount == 0) {
      continue;
    }
    const DayIndex& opposite = row.amount < 0 ? positives : negatives;
    const double size = std::abs(row.amount);
    const double baseSize = size * valueOf(values, row.currency);
    const double low = baseSize * (1 - kMatchAcrossCurrencies) * (1 - 1e-9);
    const double high = baseSize * (1 + kMatchAcrossCurrencies) * (1 + 1e-9);
    for (int64_t day = row.day - kMatchDays; day <= row.day + kMatchDays; ++day) {
      const auto found = opposite.find(day);
      if (found == opposite.end()) {
        continue;
      }
      const auto& list = found->second;
      auto it = std::lower_bound(list.begin(), list.end(), low,
                                 [](const Indexed& a, double v) { return a.size < v; });
      for (; it != list.end() && it->size <= high; ++it) {
        const MatchRow& c = candidates[it->index];
        if (c.accountId == row.accountId) {
          continue;
        }
        MatchedPair pair{r, it->index, std::abs(day - row.day), false, 0};
        if (c.currency == row.currency) {
          if (std::abs(std::abs(c.amount) - size) > kSameAmount) {
            continue;
          }
          pair.exact = true;
        } else {
          if (!hasValue(values, c.currency) || !hasValue(values, row.currency)) {
            continue;
          }
          const double converted =
              figures::convert(std::abs(c.amount), c.currency, row.currency, values).amount;
          pair.amountGap = std::abs(converted - size) / size;
          if (pair.amountGap > kMatchAcrossCurrencies + 1e-12) {
            continue;
          }
        }
        possible.push_back(pair);
      }
    }
  }
  // The closest pairs first (the same amount in one currency before a conversion that comes
  // out the same); ties go to the earlier row, then the earlier candidate.
  std::sort(possible.begin(), possible.end(), [](const MatchedPair& a, const MatchedPair& b) {
    if (a.amountGap != b.amountGap) {
      return a.amountGap < b.amountGap;
    }
    if (a.exact != b.exact) {
      return a.exact;
    }
    if (a.daysApart != b.daysApart) {
      return a.daysApart < b.daysApart;
    }
    if (a.row != b.row) {
      return a.row < b.row;
    }
    return a.candidate < b.candidate;
  });
  std::vector<bool> rowTaken(rows.size(), false);
  std::vector<bool> candidateTaken(candidates.size(), false);
  std::vector<MatchedPair> out;
  for (const MatchedPair& pair : possible) {
    if (rowTaken[pair.row] || candidateTaken[pair.candidate]) {
      continue;
    }
    rowTaken[pair.row] = true;
    candidateTaken[pair.candidate] = true;
    out.push_back(pair);
  }
  std::sort(out.begin(), out.end(),
            [](const MatchedPair& a, const MatchedPair& b) { return a.row < b.row; });
  return out;
}

}  // namespace fernbook::service
