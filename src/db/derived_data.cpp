/*
 * Keeps the month totals and the search index in step with `transactions`, at open and around a
 * bulk insert. At open both structures are ensured first, then one transaction checks them and
 * rebuilds what disagrees. A bulk insert is a pair of calls sharing the largest rowid seen at its
 * start: rows above it are the ones the second call accounts for.
 */
#include "db/derived_data.h"

#include <limits>
#include <string>
#include <vector>

#include "db/database.h"
#include "db/derived_triggers.h"
#include "db/month_totals.h"
#include "db/search_index.h"

namespace fernbook::db {
namespace {

// The triggers a bulk insert drops for its rows.
std::vector<std::string> insertTriggers() {
  return {monthTotalsInsertTrigger(), searchIndexInsertTrigger()};
}

}  // namespace

Result<void> ensureDerivedData(Database& db) {
  auto newTotals = ensureMonthTotals(db);
  if (!newTotals) {
    return newTotals.error();
  }
  auto newIndex = ensureSearchIndex(db);
  if (!newIndex) {
    return newIndex.error();
  }
  return withTransaction(db, [&](Tx& tx) -> Result<void> {
    // A new table counts as disagreeing, so it is filled without running the check.
    auto totalsAgree = *newTotals ? Result<bool>(false) : monthTotalsAgree(tx);
    if (!totalsAgree) {
      return totalsAgree.error();
    }
    if (!*totalsAgree) {
      if (auto rebuilt = rebuildMonthTotals(tx); !rebuilt) {
        return rebuilt;
      }
    }
    auto indexAgrees = *newIndex ? Result<bool>(false) : searchIndexAgrees(tx);
    if (!indexAgrees) {
      return indexAgrees.error();
    }
    if (!*indexAgrees) {
      return rebuildSearchIndex(tx);
    }
    // Rows a bulk insert left pending when the program stopped: indexed now, in one go.
    auto pending = catchUpSearchIndex(tx, std::numeric_limits<int64_t>::max());
    if (!pending) {
      return pending.error();
    }
    return {};
  });
}

Result<BulkInsert> beginBulkInsert(Tx& tx) {
  // MAX over an empty table is NULL; COALESCE makes it 0, so rows inserted afterwards with rowids
  // 1 to 3 all pass `rowid > 0`.
  auto last = scalarInt(tx, "SELECT COALESCE(MAX(rowid), 0) FROM transactions");
  if (!last) {
    return last.error().wrap("begin bulk insert");
  }
  for (const std::string& create : insertTriggers()) {
    // Without IF EXISTS, a second begin before the finish fails here.
    if (auto dropped = tx.execScript("DROP TRIGGER " + triggerName(create)); !dropped) {
      return dropped.error().wrap("begin bulk insert");
    }
  }
  return BulkInsert{*last};
}

Result<void> finishBulkInsert(Tx& tx, const BulkInsert& bulk) {
  // addMonthTotalsAfter only reads `transactions`, so the restored triggers do not count its rows
  // twice.
  for (const std::string& create : insertTriggers()) {
    if (auto created = tx.execScript(create); !created) {
      return created.error().wrap("finish bulk insert");
    }
  }
  if (auto added = addMonthTotalsAfter(tx, bulk.lastRowBefore); !added) {
    return added;
  }
  return listPendingAfter(tx, bulk.lastRowBefore);
}

}  // namespace fernbook::db
