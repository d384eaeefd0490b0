// The register search's index: a trigram full-text table over the texts the search reads
// (description, party, the amount as the database renders it), one entry per transaction with
// the same rowid, split parts filed under their parent. The texts are stored folded the way the
// search folds them, and the index folds the rest of the case itself, so the entries holding a
// run of three or more characters of a search always include every row the search matches:
// the search narrows to them and then applies its own test. Created at open like the
// performance indexes and kept by triggers.
//
// A bulk insert (the statement import) defers the indexing of the rows it inserts: they are
// listed as pending, searches treat them as candidates, and catchUpSearchIndex indexes them in
// short batches afterwards.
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

// The trigger that indexes each inserted row; a bulk insert (db/derived_data.h) drops it for
// its rows and lists them with listPendingAfter.
std::string searchIndexInsertTrigger();

// Lists the rows above `lastRowBefore` as pending, in one statement.
Result<void> listPendingAfter(DBTX& db, int64_t lastRowBefore);

// Indexes up to `rows` pending rows, oldest first; returns how many are still pending.
Result<int64_t> catchUpSearchIndex(DBTX& db, int64_t rows);

}  // namespace fernbook::db
