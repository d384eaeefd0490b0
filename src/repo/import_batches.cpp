/*
 * Runs the SQL behind import batches: it stores a batch's counts, lists batches with their
 * remaining rows, finds rows edited since, and takes rows out again. Taking back depends on order:
 * ids come from rowIds(), less those editedRows() reports if they are to stay, then go to
 * unlinkCounterparts() and after it to removeRows(). The unlinking finds the other legs through
 * the transfer ids of rows still present, so it can't follow the deletion. No method opens a
 * transaction; the caller holds one around these steps.
 */
#include "repo/import_batches.h"

#include <nlohmann/json.hpp>

namespace fernbook::repo {
namespace {

// A batch's columns as listed, with the rows of it still in the ledger.
constexpr const char* kSelectBatch =
    "SELECT b.id, b.account_id, COALESCE(b.file_name, ''), b.file_format, b.imported_at, "
    "b.inserted, b.skipped, b.failed, b.undone_at, "
    "(SELECT COUNT(*) FROM transactions t WHERE t.import_id = b.id "
    "AND t.parent_transaction_id IS NULL) "
    "FROM statement_imports b ";

// The indexes follow the column order of kSelectBatch, so the two change together. Only undone_at
// is read as optional; a null file name has already become "" in the query.
ImportBatch readBatch(const db::Rows& row) {
  ImportBatch b;
  b.ID = row.text(0);
  b.AccountId = row.text(1);
  b.FileName = row.text(2);
  b.FileFormat = row.text(3);
  b.ImportedAt = row.text(4);
  b.Inserted = row.integer(5);
  b.Skipped = row.integer(6);
  b.Failed = row.integer(7);
  b.UndoneAt = row.optText(8);
  b.Remaining = row.integer(9);
  return b;
}

// The ids as one JSON array, read back by json_each: one parameter however many there are.
std::string idArray(const std::vector<std::string>& ids) {
  // Bytes that are not valid UTF-8 are replaced, where the default handler would throw. An empty
  // list gives "[]", which matches no row.
  return nlohmann::json(ids).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A row and its split parts, among the rows named by the array in ?1 (never null, so that its
// negation holds for every other row).
constexpr const char* kInRows =
    "(id IN (SELECT value FROM json_each(?1)) "
    "OR IFNULL(parent_transaction_id, '') IN (SELECT value FROM json_each(?1)))";

}  // namespace

// For an id already stored, only the file name and the three counts change; account, format,
// statement account and currency stay as first written.
Result<void> ImportBatches::record(const BatchRecord& b) {
  return db::asStatus(db_.exec(
      "INSERT INTO statement_imports (id, account_id, file_format, statement_account, currency, "
      "inserted, skipped, failed, file_name) VALUES (?1, ?2, ?3, '', '', ?4, ?5, ?6, ?7) "
      "ON CONFLICT (id) DO UPDATE SET file_name = excluded.file_name, "
      "inserted = excluded.inserted, skipped = excluded.skipped, failed = excluded.failed",
      {b.ID, b.AccountId, b.FileFormat, b.Inserted, b.Skipped, b.Failed, b.FileName}));
}

Result<std::vector<ImportBatch>> ImportBatches::listByAccount(const std::string& accountId) {
  // Imports within one second are told apart by the order they were written in.
  return db::collect<ImportBatch>(
      db_.query(std::string(kSelectBatch) +
                    "WHERE b.account_id = ? ORDER BY b.imported_at DESC, b.rowid DESC",
                {accountId}),
      readBatch);
}

Result<ImportBatch> ImportBatches::get(const std::string& batchId) {
  auto row = db_.queryRow(std::string(kSelectBatch) + "WHERE b.id = ?", {batchId});
  if (!row) {
    return row.error();
  }
  return readBatch(*row);
}

// Split parts are left out because they follow their parent when it is deleted.
Result<std::vector<std::string>> ImportBatches::rowIds(const std::string& batchId) {
  return db::collect<std::string>(db_.query("SELECT id FROM transactions WHERE import_id = ? "
                                            "AND parent_transaction_id IS NULL ORDER BY rowid",
                                            {batchId}),
                                  [](const db::Rows& row) { return row.text(0); });
}

// The left join keeps rows without parts, and grouping folds a split's parts into its one row. An
// unedited split with one edited part is therefore listed, with that part's edit time. Of several
// times the greatest as text wins; the inner COALESCE calls matter because SQLite's two-argument
// MAX is null if either side is.
Result<std::vector<EditedImportRow>> ImportBatches::editedRows(const std::string& batchId) {
  return db::collect<EditedImportRow>(
      db_.query("SELECT t.id, t.date, t.amount, t.description, t.party, "
                "MAX(COALESCE(t.edited_at, ''), COALESCE(MAX(p.edited_at), '')), "
                "t.transfer_id IS NOT NULL OR COUNT(p.transfer_id) > 0, t.kind = 'split_parent' "
                "FROM transactions t LEFT JOIN transactions p ON p.parent_transaction_id = t.id "
                "WHERE t.import_id = ? AND t.parent_transaction_id IS NULL "
                "GROUP BY t.id HAVING t.edited_at IS NOT NULL OR COUNT(p.edited_at) > 0 "
                "ORDER BY t.date, t.rowid",
                {batchId}),
      [](const db::Rows& row) {
        EditedImportRow r;
        r.ID = row.text(0);
        r.Date = row.text(1);
        r.Amount = row.real(2);
        r.Description = row.text(3);
        r.Party = row.optText(4);
        r.EditedAt = row.text(5);
        r.Transfer = row.boolean(6);
        r.Split = row.boolean(7);
        return r;
      });
}

// If the list holds one leg of a transfer and the other leg lies outside it, only the outside leg
// loses its transfer id. With both legs in the list nothing changes and the count is 0. ?1 appears
// four times in the statement but is bound once.
Result<int64_t> ImportBatches::unlinkCounterparts(const std::vector<std::string>& rowIds) {
  auto done = db_.exec(std::string("UPDATE transactions SET transfer_id = NULL "
                                   "WHERE transfer_id IN (SELECT transfer_id FROM transactions "
                                   "WHERE transfer_id IS NOT NULL AND ") +
                           kInRows + ") AND NOT " + kInRows,
                       {idArray(rowIds)});
  if (!done) {
    return done.error();
  }
  return done->rowsAffected;
}

// The ids alone decide what goes; batch membership is not checked here. Ids without a row are
// passed over, so the count can be lower than the list's length.
Result<int64_t> ImportBatches::removeRows(const std::vector<std::string>& rowIds) {
  auto done = db_.exec("DELETE FROM transactions WHERE id IN (SELECT value FROM json_each(?))",
                       {idArray(rowIds)});
  if (!done) {
    return done.error();
  }
  return done->rowsAffected;
}

// Sets only the time, in UTC; rows kept because of edits still count as remaining. A second call
// replaces the time.
Result<void> ImportBatches::markUndone(const std::string& batchId) {
  return db::asStatus(
      db_.exec("UPDATE statement_imports SET undone_at = datetime('now') WHERE id = ?", {batchId}));
}

}  // namespace fernbook::repo
