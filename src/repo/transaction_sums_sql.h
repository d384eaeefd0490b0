// The statements of the view sums, shared with the test that checks their query plans. Each
// reads one covering index in its own order, so SQLite groups without sorting.
#pragma once

#include <string>

#include "repo/transactions_rows.h"

namespace fernbook::repo::sums_sql {

// Per account, the sum of the rows dated on or before the bound date; the account ids follow
// as an IN list. Reads idx_tx_account_date_amount alone.
inline std::string balancesThrough(size_t accounts) {
  return "SELECT account_id, SUM(amount) FROM transactions WHERE account_id IN (" +
         tx_rows::placeholders(accounts) +
         ") AND date <= ? AND kind != 'split_parent' GROUP BY account_id";
}

// Per account and day, the sum of the rows dated after the first bound date and on or before
// the second, in account and date order. Reads idx_tx_account_date_amount alone.
inline std::string dailyChanges(size_t accounts) {
  return "SELECT account_id, date, SUM(amount) FROM transactions WHERE account_id IN (" +
         tx_rows::placeholders(accounts) +
         ") AND date > ? AND date <= ? AND kind != 'split_parent' GROUP BY account_id, date";
}

// Per account and day within the bound dates, the counted month flows: outgoing and incoming.
// The profile id comes last; its unary plus keeps the planner on the account index (the
// profile's date index would need the groups sorted).
inline std::string dailyFlows(size_t accounts) {
  return "SELECT account_id, date, SUM(CASE WHEN amount < 0 THEN amount ELSE 0 END), "
         "SUM(CASE WHEN amount < 0 THEN 0 ELSE amount END) FROM transactions "
         "WHERE account_id IN (" +
         tx_rows::placeholders(accounts) +
         ") AND date BETWEEN ? AND ? AND kind NOT IN ('adjustment', 'split_parent') "
         "AND (transfer_id IS NULL OR (category_id IS NOT NULL AND amount < 0)) "
         "AND +workspace_id = ? GROUP BY account_id, date";
}

// Per category and account, the reported rows of a profile within the bound dates. The terms
// after the dates are those of the partial index idx_tx_report, which holds exactly these
// rows in category and account order; the unary plus keeps the date range from steering the
// planner to the date index, which would fetch every row of a long range from the table.
inline constexpr const char* kCategoryTotals =
    "SELECT category_id, account_id, SUM(CASE WHEN amount < 0 THEN 0 ELSE amount END), "
    "SUM(CASE WHEN amount < 0 THEN amount ELSE 0 END), COUNT(*) FROM transactions "
    "WHERE workspace_id = ? AND +date BETWEEN ? AND ? AND category_id IS NOT NULL "
    "AND transfer_id IS NULL AND kind NOT IN ('adjustment', 'split_parent') "
    "GROUP BY category_id, account_id";

}  // namespace fernbook::repo::sums_sql
