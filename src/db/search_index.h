// The register search's index: a trigram full-text table over the texts the search reads
// (description, party, the amount as the database renders it), one entry per transaction with
// the same rowid, split parts filed under their parent. The texts are stored folded the way the
// search folds them, and the index folds the rest of the case itself, so the entries holding a
// run of three or more characters of a search always include every row the search matches:
// the search narrows to them and then applies its own test. Created at open like the
// performance indexes.
//
// The folding (like_fold) is this program's own SQL function, so the triggers on
// `transactions` never call it: they take out the entries of changed or deleted rows and list
// the inserted and changed rows as pending, and any SQLite tool can write the table. Searches
// treat pending rows as candidates, so they stay exact; the program indexes them as each of its
// write transactions ends (indexFewPendingRows), after a long statement import in short batches
// (catchUpSearchIndex), and at open, where it also finds the rows other tools wrote.
#pragma once

#include <cstdint>
#include <string>

#include "apperror/result.h"

namespace fernbook::db {

class Database;
class DBTX;

// Creates the tables and triggers that are missing. Reports whether the index was new (and
// so still needs rebuildSearchIndex).
Result<bool> ensureSearchIndex(Database& db);

// Refills the index from `transactions`; nothing is left pending.
Result<void> rebuildSearchIndex(DBTX& db);

// Whether the index and the pending rows hold exactly the rows of `transactions`: the same
// number and the same sum of rowids (a copy that numbered the rows afresh changes the sum).
Result<bool> searchIndexAgrees(DBTX& db);

// The trigger that lists each inserted row as pending; a bulk insert (db/derived_data.h) drops
// it for its rows and lists them with listPendingAfter.
std::string searchIndexInsertTrigger();

// Lists the rows above `lastRowBefore` as pending, in one statement.
Result<void> listPendingAfter(DBTX& db, int64_t lastRowBefore);

// Indexes up to `rows` pending rows, oldest first; returns how many are still pending.
Result<int64_t> catchUpSearchIndex(DBTX& db, int64_t rows);

// Indexes the pending rows when there are only a few (a write's own rows), as a write
// transaction ends; a long list is left to catchUpSearchIndex's batches.
Result<void> indexFewPendingRows(DBTX& db);

}  // namespace fernbook::db
