#include "db/search_index.h"

#include <string>

#include "db/database.h"
#include "db/trigger_row.h"

namespace fernbook::db {
namespace {

// Split parts are searched through their parent, and only by description and amount.
constexpr const char* kEntryColumns = "rowid, owner, description, party, amount";
constexpr const char* kEntryValues =
    "R.rowid, COALESCE(R.parent_transaction_id, R.id), like_fold(R.description), "
    "CASE WHEN R.parent_transaction_id IS NULL THEN like_fold(R.party) END, "
    "CAST(R.amount AS TEXT)";
constexpr const char* kDeferred = "EXISTS (SELECT 1 FROM transaction_search_deferred)";

std::string insertEntries(std::string_view row, const std::string& rest) {
  return std::string("INSERT INTO transaction_search (") + kEntryColumns + ") SELECT " +
         forRow(kEntryValues, row) + " " + rest;
}

std::string schema() {
  const std::string deleteOld =
      "DELETE FROM transaction_search WHERE rowid = old.rowid;"
      "DELETE FROM transaction_search_pending WHERE row = old.rowid;";
  return std::string(
             "CREATE VIRTUAL TABLE IF NOT EXISTS transaction_search USING fts5("
             "owner UNINDEXED, description, party, amount, tokenize = 'trigram');"
             "CREATE TABLE IF NOT EXISTS transaction_search_pending (row INTEGER PRIMARY KEY);"
             "CREATE TABLE IF NOT EXISTS transaction_search_deferred (since TEXT);"
             "CREATE TRIGGER IF NOT EXISTS transaction_search_insert AFTER INSERT ON "
             "transactions WHEN NOT ") +
         kDeferred + " BEGIN " + insertEntries("new.", "WHERE true") +
         "; END;"
         "CREATE TRIGGER IF NOT EXISTS transaction_search_insert_deferred AFTER INSERT ON "
         "transactions WHEN " +
         kDeferred +
         " BEGIN INSERT INTO transaction_search_pending (row) VALUES (new.rowid); END;"
         "CREATE TRIGGER IF NOT EXISTS transaction_search_delete AFTER DELETE ON transactions "
         "BEGIN " +
         deleteOld +
         " END;"
         // A pending row is indexed as it stands when its turn comes.
         "CREATE TRIGGER IF NOT EXISTS transaction_search_update AFTER UPDATE OF id, "
         "description, party, amount, parent_transaction_id ON transactions WHEN NOT EXISTS "
         "(SELECT 1 FROM transaction_search_pending WHERE row = new.rowid) BEGIN "
         "DELETE FROM transaction_search WHERE rowid = old.rowid;" +
         insertEntries("new.", "WHERE true") + "; END;";
}

}  // namespace

Result<bool> ensureSearchIndex(Database& db) {
  auto existed = scalarInt(db,
                           "SELECT COUNT(*) FROM sqlite_schema WHERE type = 'table' AND name = "
                           "'transaction_search'");
  if (!existed) {
    return existed.error();
  }
  if (auto created = db.execScript(schema()); !created) {
    return created.error().wrap("create search index");
  }
  return *existed == 0;
}

Result<void> rebuildSearchIndex(DBTX& db) {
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

Result<void> deferSearchIndex(DBTX& db) {
  return asStatus(
      db.exec("INSERT INTO transaction_search_deferred (since) VALUES (datetime('now'))"));
}

Result<void> resumeSearchIndex(DBTX& db) {
  return asStatus(db.exec("DELETE FROM transaction_search_deferred"));
}

Result<int64_t> catchUpSearchIndex(DBTX& db, int64_t rows) {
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

}  // namespace fernbook::db
