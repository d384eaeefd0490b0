#include "db/search_index.h"

#include <string>
#include <vector>

#include "db/database.h"
#include "db/derived_triggers.h"
#include "db/trigger_row.h"

namespace fernbook::db {
namespace {

// Split parts are searched through their parent, and only by description and amount.
constexpr const char* kEntryColumns = "rowid, owner, description, party, amount";
// A part whose parent is P gets owner P and a NULL party; a row without a parent is its own owner.
constexpr const char* kEntryValues =
    "R.rowid, COALESCE(R.parent_transaction_id, R.id), like_fold(R.description), "
    "CASE WHEN R.parent_transaction_id IS NULL THEN like_fold(R.party) END, "
    "CAST(R.amount AS TEXT)";

// `row` must include its dot, as forRow replaces the whole "R.". A trigger passes only "WHERE
// true" because new. is already one row; bulk callers name the table in `rest`.
std::string insertEntries(std::string_view row, const std::string& rest) {
  return std::string("INSERT INTO transaction_search (") + kEntryColumns + ") SELECT " +
         forRow(kEntryValues, row) + " " + rest;
}

// `row` is the pending table's own rowid, so a transaction can be listed only once and the lowest
// ones are found without sorting.
constexpr const char* kTables =
    "CREATE VIRTUAL TABLE IF NOT EXISTS transaction_search USING fts5("
    "owner UNINDEXED, description, party, amount, tokenize = 'trigram');"
    "CREATE TABLE IF NOT EXISTS transaction_search_pending (row INTEGER PRIMARY KEY);";

// The triggers only list the rows whose searched texts changed: the program folds the texts
// (like_fold) when it indexes them, and a trigger calling it would leave every other SQLite
// tool unable to write the table.
std::vector<std::string> triggers() {
  return {
      searchIndexInsertTrigger(),
      "CREATE TRIGGER transaction_search_delete AFTER DELETE ON transactions BEGIN "
      "DELETE FROM transaction_search WHERE rowid = old.rowid;"
      "DELETE FROM transaction_search_pending WHERE row = old.rowid; END",
      "CREATE TRIGGER transaction_search_update AFTER UPDATE OF id, description, party, amount, "
      "parent_transaction_id ON transactions BEGIN "
      "DELETE FROM transaction_search WHERE rowid = old.rowid;"
      "DELETE FROM transaction_search_pending WHERE row = old.rowid AND old.rowid != new.rowid;"
      "INSERT OR IGNORE INTO transaction_search_pending (row) VALUES (new.rowid); END"};
}

// Up to this many pending rows are indexed as a write transaction ends: a few milliseconds at
// most. More are a statement import's, which leaves them to short batches after it.
constexpr int64_t kFewPendingRows = 256;

// An earlier build listed each row of a bulk insert as pending from a trigger of its own, set
// going by a flag table.
constexpr const char* kRetiredTrigger = "transaction_search_insert_deferred";
constexpr const char* kRetiredTable = "DROP TABLE IF EXISTS transaction_search_deferred";

}  // namespace

std::string searchIndexInsertTrigger() {
  return "CREATE TRIGGER transaction_search_insert AFTER INSERT ON transactions BEGIN "
         "INSERT OR IGNORE INTO transaction_search_pending (row) VALUES (new.rowid); END";
}

Result<bool> ensureSearchIndex(Database& db) {
  // Asked before kTables runs, since IF NOT EXISTS does not tell a new table from an old one.
  auto existed = scalarInt(db,
                           "SELECT COUNT(*) FROM sqlite_schema WHERE type = 'table' AND name = "
                           "'transaction_search'");
  if (!existed) {
    return existed.error();
  }
  if (auto created = db.execScript(kTables); !created) {
    return created.error().wrap("create search index");
  }
  if (auto created = ensureTriggers(db, triggers(), {kRetiredTrigger}); !created) {
    return created.error().wrap("create search index");
  }
  if (auto dropped = db.execScript(kRetiredTable); !dropped) {
    return dropped.error().wrap("create search index");
  }
  return *existed == 0;
}

Result<void> rebuildSearchIndex(DBTX& db) {
  // Both tables are emptied first, or the refill would meet rowids already in use. No transaction
  // is opened here, so undoing earlier statements after a failure is up to the caller.
  for (const std::string& statement : {std::string("DELETE FROM transaction_search"),
                                       std::string("DELETE FROM transaction_search_pending"),
                                       insertEntries("t.", "FROM transactions t")}) {
    if (auto done = db.exec(statement); !done) {
      return done.error().wrap("rebuild search index");
    }
  }
  return {};
}

Result<bool> searchIndexAgrees(DBTX& db) {
  // TOTAL answers 0.0 for an empty table where SUM would answer NULL. With rows 1, 2 and 3, of
  // which 3 is pending, the counts are 3 and 2 + 1, the sums 6.0 and 3.0 + 3.0.
  auto row = db.queryRow(
      // The index's own list of its entries (one small row each) is read, not its texts.
      "SELECT (SELECT COUNT(*) FROM transactions), (SELECT TOTAL(rowid) FROM transactions), "
      "(SELECT COUNT(*) FROM transaction_search_docsize) + "
      "(SELECT COUNT(*) FROM transaction_search_pending), "
      "(SELECT TOTAL(id) FROM transaction_search_docsize) + "
      "(SELECT TOTAL(row) FROM transaction_search_pending)");
  if (!row) {
    return row.error().wrap("check search index");
  }
  return row->integer(0) == row->integer(2) && row->real(1) == row->real(3);
}

Result<void> listPendingAfter(DBTX& db, int64_t lastRowBefore) {
  // The bound is exclusive: after 100, listing starts at 101. These rows must not have entries
  // yet.
  if (auto listed =
          db.exec("INSERT INTO transaction_search_pending (row) SELECT rowid FROM transactions "
                  "WHERE rowid > ?",
                  {lastRowBefore});
      !listed) {
    return listed.error().wrap("list rows for the search index");
  }
  return {};
}

Result<int64_t> catchUpSearchIndex(DBTX& db, int64_t rows) {
  // Both statements evaluate this subquery afresh and pick the same rows, because the order is
  // fixed and the insert leaves the pending table alone. With 5, 6 and 9 pending and `rows` 2,
  // entries 5 and 6 are made, then delisted, and 1 is returned.
  const std::string batch = "(SELECT row FROM transaction_search_pending ORDER BY row LIMIT ?)";
  if (auto indexed =
          db.exec(insertEntries("t.", "FROM transactions t WHERE t.rowid IN " + batch), {rows});
      !indexed) {
    return indexed.error().wrap("index pending rows");
  }
  if (auto done = db.exec("DELETE FROM transaction_search_pending WHERE row IN " + batch, {rows});
      !done) {
    return done.error().wrap("index pending rows");
  }
  return scalarInt(db, "SELECT COUNT(*) FROM transaction_search_pending");
}

Result<void> indexFewPendingRows(DBTX& db) {
  auto pending =
      scalarInt(db, "SELECT COUNT(*) FROM (SELECT 1 FROM transaction_search_pending LIMIT ?)",
                {kFewPendingRows + 1});
  if (!pending) {
    return pending.error().wrap("count pending rows");
  }
  if (*pending == 0 || *pending > kFewPendingRows) {
    return {};
  }
  if (auto indexed = catchUpSearchIndex(db, kFewPendingRows); !indexed) {
    return indexed.error();
  }
  return {};
}

}  // namespace fernbook::db
