#include "db/derived_data.h"

#include <limits>
#include <string>

#include "db/database.h"
#include "db/derived_triggers.h"
#include "db/month_totals.h"
#include "db/search_index.h"

namespace fernbook::db {
namespace {

Result<void> clearBulkInsertFlag(DBTX& db) {
  return asStatus(db.exec(std::string("DELETE FROM ") + kBulkInsertTable));
}

}  // namespace

Result<void> ensureDerivedData(Database& db) {
  if (auto created = db.execScript(std::string("CREATE TABLE IF NOT EXISTS ") +
                                   kBulkInsertTable + " (since TEXT NOT NULL)");
      !created) {
    return created.error().wrap("create bulk insert flag");
  }
  auto newTotals = ensureMonthTotals(db);
  if (!newTotals) {
    return newTotals.error();
  }
  auto newIndex = ensureSearchIndex(db);
  if (!newIndex) {
    return newIndex.error();
  }
  return withTransaction(db, [&](Tx& tx) -> Result<void> {
    // The flag lives only inside a bulk insert's transaction; one left standing would keep
    // every later insert out of the structures.
    if (auto cleared = clearBulkInsertFlag(tx); !cleared) {
      return cleared;
    }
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

Result<BulkInsert> beginBulkInsert(DBTX& db) {
  auto last = scalarInt(db, "SELECT COALESCE(MAX(rowid), 0) FROM transactions");
  if (!last) {
    return last.error().wrap("begin bulk insert");
  }
  if (auto flagged = db.exec(std::string("INSERT INTO ") + kBulkInsertTable +
                             " (since) VALUES (datetime('now'))");
      !flagged) {
    return flagged.error().wrap("begin bulk insert");
  }
  return BulkInsert{*last};
}

Result<void> finishBulkInsert(DBTX& db, const BulkInsert& bulk) {
  if (auto cleared = clearBulkInsertFlag(db); !cleared) {
    return cleared.error().wrap("finish bulk insert");
  }
  if (auto added = addMonthTotalsAfter(db, bulk.lastRowBefore); !added) {
    return added;
  }
  return listPendingAfter(db, bulk.lastRowBefore);
}

}  // namespace fernbook::db
