#include "db/performance_indexes.h"

#include "db/database.h"

namespace fernbook::db {
namespace {

constexpr const char* kIndexes[] = {
    // Category moves, counts and the clean-up when a category is deleted.
    "CREATE INDEX IF NOT EXISTS idx_tx_category ON transactions (category_id)",
    // Account balances: the sum reads the index alone.
    "CREATE INDEX IF NOT EXISTS idx_tx_account_balance ON transactions (account_id, kind, amount)",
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
