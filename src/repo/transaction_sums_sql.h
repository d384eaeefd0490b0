// The statements of the view sums, shared with the test that checks their query plans. The
// row sums each read one covering index in its own order, so SQLite groups without sorting;
// the month sums read the month totals (db/month_totals.h) and take back the rows of the edge
// months that fall outside the range.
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

// The counted month flows of a row: outgoing and incoming.
inline constexpr const char* kFlowColumns =
    "SUM(CASE WHEN amount < 0 THEN amount ELSE 0 END), "
    "SUM(CASE WHEN amount < 0 THEN 0 ELSE amount END)";
inline constexpr const char* kFlowRows =
    "kind NOT IN ('adjustment', 'split_parent') "
    "AND (transfer_id IS NULL OR (category_id IS NOT NULL AND amount < 0))";

// Per account and day within the bound dates, the counted month flows: outgoing and incoming.
// The profile id comes last; its unary plus keeps the planner on the account index (the
// profile's date index would need the groups sorted).
inline std::string dailyFlows(size_t accounts) {
  return std::string("SELECT account_id, date, ") + kFlowColumns +
         " FROM transactions WHERE account_id IN (" + tx_rows::placeholders(accounts) +
         ") AND date BETWEEN ? AND ? AND " + kFlowRows +
         " AND +workspace_id = ? GROUP BY account_id, date";
}

// The reported rows of the category report, and their income, spending and count; the rows
// without a category under the empty id.
inline constexpr const char* kReportColumns =
    "COALESCE(category_id, ''), account_id, SUM(CASE WHEN amount < 0 THEN 0 ELSE amount END), "
    "SUM(CASE WHEN amount < 0 THEN amount ELSE 0 END), COUNT(*)";
inline constexpr const char* kReportRows =
    "transfer_id IS NULL AND kind NOT IN ('adjustment', 'split_parent')";

// Per category and account, the reported rows of a profile within the bound dates, through
// the profile's date index. Only for bounds that are not dates (the month totals serve every
// other range) and as the plain computation the tests compare the month totals with.
inline const std::string kCategoryTotals =
    std::string("SELECT ") + kReportColumns +
    " FROM transactions WHERE workspace_id = ? AND date BETWEEN ? AND ? AND " + kReportRows +
    " GROUP BY category_id, account_id";

// ---- from the month totals ----

// Per account and month up to the bound month, what moved the balance.
inline std::string monthChanges(size_t accounts) {
  return "SELECT account_id, month, SUM(balance_change) FROM account_month_totals "
         "WHERE account_id IN (" +
         tx_rows::placeholders(accounts) + ") AND month <= ? GROUP BY account_id, month";
}

// Per account, the rows that move the balance dated after the first bound and before the
// second: the rest of an end's month.
inline std::string changesAfter(size_t accounts) {
  return "SELECT account_id, SUM(amount) FROM transactions WHERE account_id IN (" +
         tx_rows::placeholders(accounts) +
         ") AND date > ? AND date < ? AND kind != 'split_parent' GROUP BY account_id";
}

// Per account and month within the bound months, the profile's counted flows.
inline std::string monthFlows(size_t accounts) {
  return "SELECT account_id, month, SUM(outflow), SUM(inflow) FROM account_month_totals "
         "WHERE account_id IN (" +
         tx_rows::placeholders(accounts) +
         ") AND month BETWEEN ? AND ? AND workspace_id = ? GROUP BY account_id, month";
}

// Per account, the profile's counted flows dated from the first bound (`lower` is ">=" or ">")
// and before the second: an edge month's rows outside a range.
inline std::string flowsBetween(size_t accounts, const char* lower) {
  return std::string("SELECT account_id, ") + kFlowColumns +
         " FROM transactions WHERE account_id IN (" + tx_rows::placeholders(accounts) +
         ") AND date " + lower + " ? AND date < ? AND " + kFlowRows +
         " AND +workspace_id = ? GROUP BY account_id";
}

// Per category and account, the profile's reported rows of the bound months.
inline constexpr const char* kMonthCategoryTotals =
    "SELECT category_id, account_id, SUM(income), SUM(spend), SUM(row_count) "
    "FROM category_month_totals WHERE workspace_id = ? AND month BETWEEN ? AND ? "
    "AND transfer = 0 GROUP BY category_id, account_id";

// The same from the rows dated from the first bound (`lower` is ">=" or ">") and before the
// second: a few rows at most, through the profile's date index.
inline std::string categoryTotalsBetween(const char* lower) {
  return std::string("SELECT ") + kReportColumns +
         " FROM transactions INDEXED BY idx_tx_workspace_date WHERE workspace_id = ? AND date " +
         lower + " ? AND date < ? AND " + kReportRows + " GROUP BY category_id, account_id";
}

}  // namespace fernbook::repo::sums_sql
