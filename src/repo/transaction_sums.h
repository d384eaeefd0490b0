// The sums the views add up over the transactions table: month-end balances, month flows and
// category totals. They are read from the month totals kept next to the table
// (db/month_totals.h), or summed from the rows themselves: the reference the totals are checked
// against, and the way for bounds that are not dates. Amounts stay in their account's currency;
// the caller converts them.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "db/dbtx.h"

namespace fernbook::repo {

// Dates from `first` to `last`, both included, compared as text.
struct DateRange {
  std::string first;
  std::string last;
};

// One account's counted rows of one range: the negative amounts summed (0 or less), and the
// others summed.
struct Flows {
  double outflow = 0;
  double inflow = 0;
};

// The reported rows of one category in one account.
struct CategoryAccountTotals {
  std::string CategoryId;
  std::string AccountId;
  double Income = 0;  // amounts of 0 or more
  double Spend = 0;   // negative amounts, summed as they are (0 or less)
  int64_t Count = 0;
};

class TransactionSums {
 public:
  enum class Source { kMonthTotals, kRows };

  explicit TransactionSums(db::DBTX& db, Source source = Source::kMonthTotals)
      : db_(db), source_(source) {}

  // For each account, the sum of its amounts dated on or before each of `ends` (ascending),
  // split parents left out (their parts count): result[account][i] for ends[i]. An account
  // without such rows is absent.
  Result<std::map<std::string, std::vector<double>>> balancesThrough(
      const std::vector<std::string>& accountIds, const std::vector<std::string>& ends);

  // For each account and each range (ascending, not overlapping), the flows of the profile's
  // rows that the month figures count: neither adjustments nor split parents, and transfer
  // legs only when they carry a category and go out. result[account][i] for ranges[i]; an
  // account without such rows is absent.
  Result<std::map<std::string, std::vector<Flows>>> monthFlows(
      const std::string& profileId, const std::vector<std::string>& accountIds,
      const std::vector<DateRange>& ranges);

  // The profile's rows that the category report counts, per category and account: dated
  // within the range, not a transfer leg, neither an adjustment nor a split parent (its parts
  // count). The rows without a category come under an empty `CategoryId`.
  Result<std::vector<CategoryAccountTotals>> categoryTotals(const std::string& profileId,
                                                            const DateRange& range);

 private:
  Result<std::map<std::string, std::vector<double>>> balancesThroughFromRows(
      const std::vector<std::string>& accountIds, const std::vector<std::string>& ends);
  Result<std::map<std::string, std::vector<Flows>>> monthFlowsFromRows(
      const std::string& profileId, const std::vector<std::string>& accountIds,
      const std::vector<DateRange>& ranges);

  db::DBTX& db_;
  Source source_;
};

}  // namespace fernbook::repo
