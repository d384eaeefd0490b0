#include "db/performance_indexes.h"

#include "db/database.h"

namespace fernbook::db {
namespace {

constexpr const char* kIndexes[] = {
    // Category moves, counts and the clean-up when a category is deleted.
    "CREATE INDEX IF NOT EXISTS idx_tx_category ON transactions (category_id)",
    // Account balances: the sum reads the index alone.
    "CREATE INDEX IF NOT EXISTS idx_tx_account_balance ON transactions (account_id, kind, amount)",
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
};

}  // namespace

Result<void> ensurePerformanceIndexes(Database& db) {
  for (const char* statement : kIndexes) {
    if (auto created = db.execScript(statement); !created) {
      return created.error().wrap("create index");
    }
  }
  return {};
}

}  // namespace fernbook::db
