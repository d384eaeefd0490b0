#include "repo/transaction_sums.h"

#include <algorithm>

#include "repo/transaction_sums_sql.h"

namespace fernbook::repo {
namespace {

// The index of the first end on or after `date`; ends.size() when there is none.
size_t firstEndFrom(const std::vector<std::string>& ends, const std::string& date) {
  return static_cast<size_t>(std::lower_bound(ends.begin(), ends.end(), date) - ends.begin());
}

// The index of the range that holds `date`, or ranges.size() when none does.
size_t rangeOf(const std::vector<DateRange>& ranges, const std::string& date) {
  const auto after = std::upper_bound(
      ranges.begin(), ranges.end(), date,
      [](const std::string& d, const DateRange& range) { return d < range.first; });
  if (after == ranges.begin() || date > std::prev(after)->last) {
    return ranges.size();
  }
  return static_cast<size_t>(std::prev(after) - ranges.begin());
}

}  // namespace

Result<std::map<std::string, std::vector<double>>> TransactionSums::balancesThrough(
    const std::vector<std::string>& accountIds, const std::vector<std::string>& ends) {
  std::map<std::string, std::vector<double>> out;
  if (accountIds.empty() || ends.empty()) {
    return out;
  }
  // Everything up to the first end in one sum per account, then the days after it, each
  // added into the first end it reaches; the running total gives every later end.
  db::Args args = tx_rows::idArgs(accountIds);
  args.emplace_back(ends.front());
  auto opening = db::forEachRow(db_.query(sums_sql::balancesThrough(accountIds.size()), args),
                                [&](const db::Rows& r) {
                                  out[r.text(0)].assign(ends.size(), 0);
                                  out[r.text(0)][0] = r.real(1);
                                });
  if (!opening) {
    return opening.error();
  }
  if (ends.size() > 1) {
    args = tx_rows::idArgs(accountIds);
    args.emplace_back(ends.front());
    args.emplace_back(ends.back());
    auto changes = db::forEachRow(db_.query(sums_sql::dailyChanges(accountIds.size()), args),
                                  [&](const db::Rows& r) {
                                    auto& sums = out[r.text(0)];
                                    sums.resize(ends.size(), 0);
                                    sums[firstEndFrom(ends, r.text(1))] += r.real(2);
                                  });
    if (!changes) {
      return changes.error();
    }
    for (auto& [account, sums] : out) {
      for (size_t i = 1; i < sums.size(); ++i) {
        sums[i] += sums[i - 1];
      }
    }
  }
  return out;
}

Result<std::map<std::string, std::vector<Flows>>> TransactionSums::monthFlows(
    const std::string& profileId, const std::vector<std::string>& accountIds,
    const std::vector<DateRange>& ranges) {
  std::map<std::string, std::vector<Flows>> out;
  if (accountIds.empty() || ranges.empty()) {
    return out;
  }
  db::Args args = tx_rows::idArgs(accountIds);
  args.emplace_back(ranges.front().first);
  args.emplace_back(ranges.back().last);
  args.emplace_back(profileId);
  auto read = db::forEachRow(
      db_.query(sums_sql::dailyFlows(accountIds.size()), args), [&](const db::Rows& r) {
        const size_t at = rangeOf(ranges, r.text(1));
        if (at == ranges.size()) {
          return;  // a date between two ranges, or not a calendar date at all
        }
        auto& flows = out[r.text(0)];
        flows.resize(ranges.size());
        flows[at].outflow += r.real(2);
        flows[at].inflow += r.real(3);
      });
  if (!read) {
    return read.error();
  }
  return out;
}

Result<std::vector<CategoryAccountTotals>> TransactionSums::categoryTotals(
    const std::string& profileId, const DateRange& range) {
  return db::collect<CategoryAccountTotals>(
      db_.query(sums_sql::kCategoryTotals, {profileId, range.first, range.last}),
      [](const db::Rows& r) {
        return CategoryAccountTotals{r.text(0), r.text(1), r.real(2), r.real(3), r.integer(4)};
      });
}

}  // namespace fernbook::repo
