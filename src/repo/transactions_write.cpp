// Writes of the transaction repository.
#include "model/enums.h"
#include "repo/transactions.h"

namespace fernbook::repo {

// An empty kind is stored as the regular one. The review flag, creation time, bank id and import
// id are not in the column list, so the table's defaults decide them.
Result<void> Transactions::insert(const model::Transaction& t) {
  const std::string kind = t.Kind.empty() ? std::string(model::tx_kind::kRegular) : t.Kind;
  return db::asStatus(
      db_.exec("INSERT INTO transactions (id, workspace_id, account_id, date, amount, description, "
               "category_id, party, transfer_id, kind, parent_transaction_id) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {t.ID, t.ProfileId, t.AccountId, t.Date, t.Amount, t.Description, t.CategoryId,
                t.Party, t.TransferId, kind, t.ParentTransactionId}));
}

// Writes the review flag as 0, so the row turns up in TransferMatchRows::unreviewed, and the
// import id by which ofImport finds the batch again.
Result<void> Transactions::insertImported(const model::Transaction& t,
                                          const std::optional<std::string>& createdAt,
                                          const std::optional<std::string>& bankId,
                                          const std::optional<std::string>& importId) {
  // One statement: an import writes tens of thousands of rows.
  const std::string kind = t.Kind.empty() ? std::string(model::tx_kind::kRegular) : t.Kind;
  // Without a creation time COALESCE takes the database's current UTC time. A given one is stored
  // unchanged, and the history queries sort by this column.
  return db::asStatus(db_.exec(
      "INSERT INTO transactions (id, workspace_id, account_id, date, amount, description, "
      "category_id, party, transfer_id, kind, parent_transaction_id, reviewed, created_at, "
      "bank_id, import_id) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, COALESCE(?, datetime('now')), ?, ?)",
      {t.ID, t.ProfileId, t.AccountId, t.Date, t.Amount, t.Description, t.CategoryId, t.Party,
       t.TransferId, kind, t.ParentTransactionId, createdAt, bankId, importId}));
}

// SQLite evaluates every right-hand side against the row as it was, so account_id inside IIF is
// still the old account. A row of account A with bank id 77 saved under B compares A with B and
// gets NULL; saved under A it keeps 77. Kind, transfer, parent and import are not written here.
Result<void> Transactions::update(const model::Transaction& t) {
  // A bank id names an entry of the account's own statements: a row moved to another account
  // leaves it behind (that account may hold the same id for an entry of its own).
  return db::asStatus(db_.exec(
      "UPDATE transactions SET account_id = ?1, date = ?2, amount = ?3, description = ?4, "
      "category_id = ?5, party = ?6, bank_id = IIF(account_id = ?1, bank_id, NULL) WHERE id = ?7",
      {t.AccountId, t.Date, t.Amount, t.Description, t.CategoryId, t.Party, t.ID}));
}

// Names this one row only; for a transfer, deleteByTransferId addresses both legs.
Result<void> Transactions::remove(const std::string& id) {
  return db::asStatus(db_.exec("DELETE FROM transactions WHERE id = ?", {id}));
}

Result<void> Transactions::markReviewed(const std::string& id) {
  return db::asStatus(db_.exec("UPDATE transactions SET reviewed = 1 WHERE id = ?", {id}));
}

// Runs one statement per id and opens no transaction itself. The first failure ends the loop with
// the earlier ids already marked, so a caller that needs all or nothing must wrap the call. An
// empty list succeeds.
Result<void> Transactions::markEdited(const std::vector<std::string>& ids) {
  for (const auto& id : ids) {
    // The column alone: no trigger of the derived data watches it.
    if (auto marked =
            db_.exec("UPDATE transactions SET edited_at = datetime('now') WHERE id = ?", {id});
        !marked) {
      return marked.error();
    }
  }
  return {};
}

// A row that came from no import gives a successful result holding an empty optional, so callers
// have two levels to check.
Result<std::optional<std::string>> Transactions::importOf(const std::string& id) {
  auto row = db_.queryRow("SELECT import_id FROM transactions WHERE id = ?", {id});
  if (!row) {
    return row.error();
  }
  return row->optText(0);
}

Result<void> Transactions::setImport(const std::string& id,
                                     const std::optional<std::string>& importId) {
  return db::asStatus(
      db_.exec("UPDATE transactions SET import_id = ? WHERE id = ?", {importId, id}));
}

// The test on reviewed keeps rows that are already done out of the write.
Result<void> Transactions::markAllReviewed(const std::string& accountId) {
  return db::asStatus(db_.exec(
      "UPDATE transactions SET reviewed = 1 WHERE account_id = ? AND reviewed = 0", {accountId}));
}

// Not limited to a profile or a date. Rows without a category stay as they are, since NULL equals
// nothing in SQL.
Result<void> Transactions::recategorizeAll(const std::string& oldCategoryId,
                                           const std::string& newCategoryId) {
  return db::asStatus(db_.exec("UPDATE transactions SET category_id = ? WHERE category_id = ?",
                               {newCategoryId, oldCategoryId}));
}

// Frees one leg only; the partner keeps the id until it is cleared too. With NULL here the row can
// again be a transfer candidate, if its kind allows.
Result<void> Transactions::clearTransferId(const std::string& id) {
  return db::asStatus(db_.exec("UPDATE transactions SET transfer_id = NULL WHERE id = ?", {id}));
}

Result<void> Transactions::deleteByTransferId(const std::string& transferId) {
  return db::asStatus(db_.exec("DELETE FROM transactions WHERE transfer_id = ?", {transferId}));
}

}  // namespace fernbook::repo
