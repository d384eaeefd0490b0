// A profile's month in its base currency, as the dashboard and the combined view show it: the
// net worth at the end of each history month, each month's spending and income, and the
// month's spending split by top-level category. The month's own spending is summed once, from
// its rows, with its slices; the months before come from the month totals.
#pragma once

#include <string>
#include <vector>

#include "apperror/result.h"
#include "dates/dates.h"
#include "db/dbtx.h"
#include "figures/category_index.h"
#include "figures/profile_months.h"
#include "figures/rate_table.h"
#include "model/records.h"

namespace fernbook::figures {

// The profile, its stored accounts and its assets, with the view's rate table: failures of the
// first two fail the view, assets that cannot be listed count as none.
Result<ProfileBooks> readBooks(db::DBTX& db, const std::string& profileId, ValueMap values);

// One of the month's counted rows that spends: its value in the base currency (below 0).
struct SpentRow {
  const model::Transaction* row = nullptr;
  double value = 0;
};

// What the month spent under one top-level category (none: without a category, or with one
// that is not the profile's), as a positive amount, and the rows in the month's order.
struct Slice {
  const model::Category* top = nullptr;
  double amount = 0;
  std::vector<SpentRow> rows;
};

// A month's counted rows walked once: its spending and income, and the spending per
// top-level category. The slices point into the rows they were taken from.
struct MonthSpending {
  MonthFlow flow;
  std::vector<Slice> byTopLevel;  // largest first; equal ones by category id
  Slice uncategorized;
};
MonthSpending spendingOf(const std::vector<model::Transaction>& rows, const ProfileBooks& books,
                         const CategoryIndex& categories);

// The month's rows of a profile, newest first.
Result<std::vector<model::Transaction>> monthRows(db::DBTX& db, const std::string& profileId,
                                                  int year, int month);

struct MonthSummary {
  // The rows and slices point into `rows`, which a move keeps and a copy would not.
  MonthSummary() = default;
  MonthSummary(MonthSummary&&) = default;
  MonthSummary& operator=(MonthSummary&&) = default;
  MonthSummary(const MonthSummary&) = delete;
  MonthSummary& operator=(const MonthSummary&) = delete;

  std::vector<dates::YearMonth> months;  // the history, oldest first, the month last
  std::vector<NetWorth> netWorths;       // at each history month's end
  std::vector<MonthFlow> flows;          // of each history month
  std::vector<model::Transaction> rows;  // the month's rows, newest first
  MonthSpending spending;                // of the month's rows; its flow ends `flows`

  [[nodiscard]] const MonthFlow& month() const { return flows.back(); }
};

// The summary of (year, month) with `historyMonths` months of history (two at least).
Result<MonthSummary> monthSummary(db::DBTX& db, const ProfileBooks& books,
                                  const CategoryIndex& categories, int year, int month,
                                  int historyMonths);

}  // namespace fernbook::figures
