// The structures kept next to `transactions` for speed (month totals, search index): created at
// open after the performance indexes, and rebuilt from the table when they are new or when the
// cheap check of counts and sums finds them out of step (a file written by a build without
// them, a copy that numbered the rows afresh).
//
// A bulk insert (the statement import) keeps them set-wise instead of row by row: between
// beginBulkInsert and finishBulkInsert, inside one transaction, the insert triggers are dropped;
// finishBulkInsert puts them back, adds the rows inserted since to the totals in one grouped
// statement per table and lists them for the search index (db/search_index.h). Dropped rather
// than made to do nothing: with any insert trigger on the table, even one that never fires,
// each insert journals every page it changes first, a third of its cost with this table's
// indexes. Being schema changes in the same transaction, they are undone with it by a failure
// or a crash. Only inserts may run in between: the update and delete triggers of a row
// inserted meanwhile would take out what was never added.
#pragma once

#include <cstdint>

#include "apperror/result.h"

namespace fernbook::db {

class Database;
class Tx;

Result<void> ensureDerivedData(Database& db);

struct BulkInsert {
  int64_t lastRowBefore = 0;  // the largest rowid of `transactions` when it began
};

Result<BulkInsert> beginBulkInsert(Tx& tx);
Result<void> finishBulkInsert(Tx& tx, const BulkInsert& bulk);

}  // namespace fernbook::db
