#include "repo/transaction_sums.h"

#include <algorithm>
#include <optional>
#include <tuple>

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

// The months of a range of dates. A row's month is its date's first seven characters, so as
// text every date from `first` to `last` lies in a month from firstMonth to lastMonth, and the
// rows of those months outside the range are the few dated from firstMonth and before `first`,
// or after `last` and before afterLastMonth (the lowest text above every date of lastMonth).
struct MonthSpan {
  std::string firstMonth;
  std::string lastMonth;
  std::string afterLastMonth;
};

constexpr size_t kMonthLength = 7;

std::optional<MonthSpan> monthSpan(const std::string& first, const std::string& last) {
  if (first.size() < kMonthLength || last.size() < kMonthLength) {
    return std::nullopt;
  }
  MonthSpan span{first.substr(0, kMonthLength), last.substr(0, kMonthLength), {}};
  if (span.firstMonth > span.lastMonth ||
      static_cast<unsigned char>(span.lastMonth.back()) == 0xFF) {
    return std::nullopt;
  }
  span.afterLastMonth = span.lastMonth;
  span.afterLastMonth.back() = static_cast<char>(span.afterLastMonth.back() + 1);
  return span;
}

// The spans of all ranges, or nothing when one of them has bounds that are not dates.
std::optional<std::vector<MonthSpan>> monthSpans(const std::vector<DateRange>& ranges) {
  std::vector<MonthSpan> spans;
  for (const auto& range : ranges) {
    auto span = monthSpan(range.first, range.last);
    if (!span) {
      return std::nullopt;
    }
    spans.push_back(std::move(*span));
  }
  return spans;
}

}  // namespace

Result<std::map<std::string, std::vector<double>>> TransactionSums::balancesThrough(
    const std::vector<std::string>& accountIds, const std::vector<std::string>& ends) {
  std::vector<DateRange> upTo;
  for (const auto& end : ends) {
    upTo.push_back({end, end});
  }
  auto spans = monthSpans(upTo);
  if (source_ == Source::kRows || !spans || accountIds.empty() || ends.empty()) {
    return balancesThroughFromRows(accountIds, ends);
  }
  // Each month's change is added into the first end whose month it reaches, the running total
  // gives every later end, and each end then gives back its month's rows dated after it.
  std::map<std::string, std::vector<double>> out;
  db::Args args = tx_rows::idArgs(accountIds);
  args.emplace_back(spans->back().lastMonth);
  auto months = db::forEachRow(
      db_.query(sums_sql::monthChanges(accountIds.size()), args), [&](const db::Rows& r) {
        auto& sums = out[r.text(0)];
        sums.resize(ends.size(), 0);
        const auto reached = std::lower_bound(
            spans->begin(), spans->end(), r.text(1),
            [](const MonthSpan& span, const std::string& month) { return span.lastMonth < month; });
        sums[static_cast<size_t>(reached - spans->begin())] += r.real(2);
      });
  if (!months) {
    return months.error();
  }
  for (auto& [account, sums] : out) {
    for (size_t i = 1; i < sums.size(); ++i) {
      sums[i] += sums[i - 1];
    }
  }
  for (size_t i = 0; i < ends.size(); ++i) {
    args = tx_rows::idArgs(accountIds);
    args.emplace_back(ends[i]);
    args.emplace_back((*spans)[i].afterLastMonth);
    auto later =
        db::forEachRow(db_.query(sums_sql::changesAfter(accountIds.size(), classes_), args),
                       [&](const db::Rows& r) {
                         auto& sums = out[r.text(0)];
                         sums.resize(ends.size(), 0);
                         sums[i] -= r.real(1);
                       });
    if (!later) {
      return later.error();
    }
  }
  return out;
}

Result<std::map<std::string, std::vector<double>>> TransactionSums::balancesThroughFromRows(
    const std::vector<std::string>& accountIds, const std::vector<std::string>& ends) {
  std::map<std::string, std::vector<double>> out;
  if (accountIds.empty() || ends.empty()) {
    return out;
  }
  // Everything up to the first end in one sum per account, then the days after it, each
  // added into the first end it reaches; the running total gives every later end.
  db::Args args = tx_rows::idArgs(accountIds);
  args.emplace_back(ends.front());
  auto opening =
      db::forEachRow(db_.query(sums_sql::balancesThrough(accountIds.size(), classes_), args),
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
    auto changes =
        db::forEachRow(db_.query(sums_sql::dailyChanges(accountIds.size(), classes_), args),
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
  auto spans = monthSpans(ranges);
  if (source_ == Source::kRows || !spans || accountIds.empty() || ranges.empty()) {
    return monthFlowsFromRows(profileId, accountIds, ranges);
  }
  std::map<std::string, std::vector<Flows>> out;
  auto flowsOf = [&](const std::string& account) -> std::vector<Flows>& {
    auto& flows = out[account];
    flows.resize(ranges.size());
    return flows;
  };
  // A month counts for every range it overlaps (ranges shorter than a month may share one).
  db::Args args = tx_rows::idArgs(accountIds);
  args.emplace_back(spans->front().firstMonth);
  args.emplace_back(spans->back().lastMonth);
  args.emplace_back(profileId);
  auto months = db::forEachRow(
      db_.query(sums_sql::monthFlows(accountIds.size()), args), [&](const db::Rows& r) {
        const std::string month = r.text(1);
        auto at = std::lower_bound(
            spans->begin(), spans->end(), month,
            [](const MonthSpan& span, const std::string& m) { return span.lastMonth < m; });
        for (; at != spans->end() && at->firstMonth <= month; ++at) {
          Flows& flows = flowsOf(r.text(0))[static_cast<size_t>(at - spans->begin())];
          flows.outflow += r.real(2);
          flows.inflow += r.real(3);
        }
      });
  if (!months) {
    return months.error();
  }
  // Then each range gives back its edge months' rows outside it.
  for (size_t i = 0; i < ranges.size(); ++i) {
    const MonthSpan& span = (*spans)[i];
    for (const auto& [lower, from, before] :
         {std::tuple{">=", span.firstMonth, ranges[i].first},
          std::tuple{">", ranges[i].last, span.afterLastMonth}}) {
      args = tx_rows::idArgs(accountIds);
      args.emplace_back(from);
      args.emplace_back(before);
      args.emplace_back(profileId);
      auto outside = db::forEachRow(
          db_.query(sums_sql::flowsBetween(accountIds.size(), lower, classes_), args),
          [&](const db::Rows& r) {
            Flows& flows = flowsOf(r.text(0))[i];
            flows.outflow -= r.real(1);
            flows.inflow -= r.real(2);
          });
      if (!outside) {
        return outside.error();
      }
    }
  }
  return out;
}

Result<std::map<std::string, std::vector<Flows>>> TransactionSums::monthFlowsFromRows(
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
      db_.query(sums_sql::dailyFlows(accountIds.size(), classes_), args), [&](const db::Rows& r) {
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
  auto readTotals = [](const db::Rows& r) {
    return CategoryAccountTotals{r.text(0), r.text(1), r.real(2), r.real(3), r.integer(4)};
  };
  auto span = monthSpan(range.first, range.last);
  if (source_ == Source::kRows || !span) {
    return db::collect<CategoryAccountTotals>(
        db_.query(sums_sql::categoryTotals(classes_), {profileId, range.first, range.last}),
        readTotals);
  }
  using Key = std::pair<std::string, std::string>;
  std::map<Key, CategoryAccountTotals> totals;
  auto months = db::forEachRow(
      db_.query(sums_sql::kMonthCategoryTotals, {profileId, span->firstMonth, span->lastMonth}),
      [&](const db::Rows& r) {
        auto t = readTotals(r);
        totals[{t.CategoryId, t.AccountId}] = std::move(t);
      });
  if (!months) {
    return months.error();
  }
  for (const auto& [lower, from, before] : {std::tuple{">=", span->firstMonth, range.first},
                                            std::tuple{">", range.last, span->afterLastMonth}}) {
    auto outside = db::forEachRow(
        db_.query(sums_sql::categoryTotalsBetween(lower, classes_), {profileId, from, before}),
        [&](const db::Rows& r) {
          auto& t = totals[{r.text(0), r.text(1)}];
          t.Income -= r.real(2);
          t.Spend -= r.real(3);
          t.Count -= r.integer(4);
        });
    if (!outside) {
      return outside.error();
    }
  }
  std::vector<CategoryAccountTotals> out;
  for (auto& [key, t] : totals) {
    if (t.Count > 0) {
      out.push_back(std::move(t));
    }
  }
  return out;
}

}  // namespace fernbook::repo
