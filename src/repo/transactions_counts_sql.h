// The per-account counts of the account header, shared with the test that checks their query
// plans.
#pragma once

namespace fernbook::repo::counts_sql {

// Top-level rows of the account: every row of it, as its month totals count them, less its
// split parts (idx_tx_account_parts). Counting the top-level rows from an index of their own
// took about 14 ms for an account of 300,000 rows, this a fraction of a millisecond.
inline constexpr const char* kTopLevel =
    "SELECT (SELECT COALESCE(SUM(row_count), 0) FROM account_month_totals "
    "WHERE account_id = ?1) - "
    "(SELECT COUNT(*) FROM transactions INDEXED BY idx_tx_account_parts "
    "WHERE account_id = ?1 AND parent_transaction_id IS NOT NULL)";

// Unreviewed top-level rows of the account, counted from idx_tx_unreviewed alone; the planner
// would take idx_tx_reviewed and read each of those rows from the table.
inline constexpr const char* kUnreviewed =
    "SELECT COUNT(*) FROM transactions INDEXED BY idx_tx_unreviewed "
    "WHERE account_id = ? AND reviewed = 0 AND parent_transaction_id IS NULL";

// The two halves of the uncategorized condition counted apart, each from a small partial
// index: the regular rows from idx_tx_uncategorized, and the split parents found from their
// uncategorized parts (idx_tx_uncategorized_parts) by identifier. As one OR the count visits
// every top-level row of the account in the table. The planner's own choice for either half
// reads far more rows (it has no statistics to prefer the small index), hence the INDEXED BY,
// and the unary plus keeps it from reading the split parents through another index.
inline constexpr const char* kUncategorized =
    "SELECT (SELECT COUNT(*) FROM transactions INDEXED BY idx_tx_uncategorized "
    "WHERE account_id = ? AND parent_transaction_id IS NULL AND kind = 'regular' "
    "AND category_id IS NULL AND transfer_id IS NULL) + "
    "(SELECT COUNT(*) FROM transactions t WHERE t.id IN (SELECT p.parent_transaction_id "
    "FROM transactions p INDEXED BY idx_tx_uncategorized_parts "
    "WHERE p.parent_transaction_id IS NOT NULL AND p.category_id IS NULL "
    "AND p.transfer_id IS NULL) AND +t.account_id = ? AND +t.kind = 'split_parent' "
    "AND +t.parent_transaction_id IS NULL)";

}  // namespace fernbook::repo::counts_sql
