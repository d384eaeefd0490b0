#include "db/derived_data.h"

#include <limits>

#include "db/database.h"
#include "db/month_totals.h"
#include "db/search_index.h"

namespace fernbook::db {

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
    // Rows a bulk write left pending when the program stopped: indexed now, in one go.
    if (auto resumed = resumeSearchIndex(tx); !resumed) {
      return resumed;
    }
    auto pending = catchUpSearchIndex(tx, std::numeric_limits<int64_t>::max());
    if (!pending) {
      return pending.error();
    }
    return {};
  });
}

}  // namespace fernbook::db
