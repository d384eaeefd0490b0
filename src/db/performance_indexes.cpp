#include "db/performance_indexes.h"

#include "db/database.h"

namespace fernbook::db {
namespace {

constexpr const char* kIndexes[] = {
    // Category moves, counts and the clean-up when a category is deleted.
    "CREATE INDEX IF NOT EXISTS idx_tx_category ON transactions (category_id)",
    // A profile's parties as the database folds them. The category suggestion reads one
    // party's history from the index alone, already in date order (a party's rows are spread
    // over the whole table, one page read each without it); the party list steps from one
    // party to the next and reads each one's latest date from the end of its run instead of
    // grouping every row of the profile.
    "CREATE INDEX IF NOT EXISTS idx_tx_party ON transactions "
    "(workspace_id, lower(party), date, created_at, category_id, description)",
    // An account's transfer legs in date order, for the transfer category suggestion: a few
    // entries per account instead of all of its rows.
    "CREATE INDEX IF NOT EXISTS idx_tx_transfer_legs ON transactions "
    "(account_id, date, created_at, amount, category_id) WHERE transfer_id IS NOT NULL",
    // Balances at month ends and the month flows of the views: an account's amounts in date
    // order, so all month ends of a year come from one pass, grouped without sorting.
    "CREATE INDEX IF NOT EXISTS idx_tx_account_date_amount ON transactions "
    "(account_id, date, kind, amount)",
    // The account header's counts: an account's unreviewed and its uncategorized regular rows,
    // and the split parts without category, each counted from an index of just those rows
    // instead of the table's.
    "CREATE INDEX IF NOT EXISTS idx_tx_unreviewed ON transactions (account_id) "
    "WHERE reviewed = 0 AND parent_transaction_id IS NULL",
    "CREATE INDEX IF NOT EXISTS idx_tx_uncategorized ON transactions (account_id) "
    "WHERE parent_transaction_id IS NULL AND kind = 'regular' AND category_id IS NULL "
    "AND transfer_id IS NULL",
    "CREATE INDEX IF NOT EXISTS idx_tx_uncategorized_parts ON transactions "
    "(parent_transaction_id) WHERE parent_transaction_id IS NOT NULL AND category_id IS NULL "
    "AND transfer_id IS NULL",
    // An account's split parts by date, which the header's count of top-level rows and a row's
    // register position take from the account's month totals: a few entries per account,
    // where counting the top-level rows themselves walks an entry for nearly every row.
    "CREATE INDEX IF NOT EXISTS idx_tx_account_parts ON transactions (account_id, date) "
    "WHERE parent_transaction_id IS NOT NULL",
};

// Indexes of earlier builds that the month totals made redundant: every row written pays for
// each index (about 0.1 s per 100,000 imported rows), so a file that has them loses them.
constexpr const char* kRetired[] = {
    // Account balances, now summed from the month totals.
    "DROP INDEX IF EXISTS idx_tx_account_balance",
    // The category report, now summed from the month totals.
    "DROP INDEX IF EXISTS idx_tx_report",
    // An account's top-level rows, now counted from the month totals less the split parts.
    "DROP INDEX IF EXISTS idx_tx_top_level",
};

}  // namespace

Result<void> ensurePerformanceIndexes(Database& db) {
  for (const char* statement : kIndexes) {
    if (auto created = db.execScript(statement); !created) {
      return created.error().wrap("create index");
    }
  }
  for (const char* statement : kRetired) {
    if (auto dropped = db.execScript(statement); !dropped) {
      return dropped.error().wrap("drop retired index");
    }
  }
  return {};
}

}  // namespace fernbook::db
