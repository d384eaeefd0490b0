// Single-row reads, range listings and the lookups by lists of ids.
#include "model/row_classes.h"
#include "repo/transactions.h"
#include "repo/transactions_rows.h"

namespace fernbook::repo {
namespace {

// Runs a listing and hands each row, read as a transaction, to `take`.
template <typename Take>
Result<void> eachTransaction(db::DBTX& db, const std::string& sql, const db::Args& args,
                             Take&& take) {
  // Each row is built by tx_rows::read, which goes by column position, so `sql` has to come from
  // tx_rows::select. `take` gets a temporary and may move from it.
  return db::forEachRow(db.query(sql, args), [&](const db::Rows& r) { take(tx_rows::read(r)); });
}

}  // namespace

// Matches on the id alone, so a split parent or one of its parts is returned just like a regular
// row.
Result<model::Transaction> Transactions::get(const std::string& id) {
  auto row = db_.queryRow(tx_rows::select("WHERE t.id = ?"), {id});
  if (!row) {
    return row.error();
  }
  return tx_rows::read(*row);
}

// Split parents are left out and their parts kept, so a split of -100 into -60 and -40 gives the
// two parts and a sum over the list counts the money once. BETWEEN includes both `first` and
// `last`. Rows of the same date come in no fixed order.
Result<std::vector<model::Transaction>> Transactions::listByAccountInRange(
    const std::string& accountId, const std::string& first, const std::string& last) {
  return db::collect<model::Transaction>(
      db_.query(tx_rows::select("WHERE t.account_id = ? AND t.date BETWEEN ? AND ? "
                                "AND t.kind != 'split_parent' ORDER BY t.date DESC"),
                {accountId, first, last}),
      tx_rows::read);
}

// Here a split shows as its parent and the parts are dropped, the reverse of the range listings.
// The order is by date alone, so when the limit falls within a day, which of that day's rows make
// the cut is not fixed.
Result<std::vector<model::Transaction>> Transactions::listByProfile(const std::string& profileId,
                                                                    int64_t limit) {
  return db::collect<model::Transaction>(
      db_.query(tx_rows::select("WHERE t.workspace_id = ? AND t.parent_transaction_id IS NULL "
                                "ORDER BY t.date DESC LIMIT ?"),
                {profileId, limit}),
      tx_rows::read);
}

// The same split rule as listByAccountInRange, across all accounts of the profile.
Result<std::vector<model::Transaction>> Transactions::listByProfileInRange(
    const std::string& profileId, const std::string& first, const std::string& last) {
  return db::collect<model::Transaction>(
      db_.query(tx_rows::select("WHERE t.workspace_id = ? AND t.date BETWEEN ? AND ? "
                                "AND t.kind != 'split_parent' ORDER BY t.date DESC"),
                {profileId, first, last}),
      tx_rows::read);
}

Result<std::vector<model::Transaction>> Transactions::listByTransferId(
    const std::string& transferId) {
  return db::collect<model::Transaction>(
      db_.query(tx_rows::select("WHERE t.transfer_id = ? ORDER BY t.date"), {transferId}),
      tx_rows::read);
}

// Maps each transfer id to its leg outside `accountId`. An id with no such leg has no entry, so
// callers must look up rather than assume one. Should several rows qualify, the last one read
// stays.
Result<std::map<std::string, model::Transaction>> Transactions::counterpartsByTransferIds(
    const std::string& accountId, const std::vector<std::string>& transferIds) {
  std::map<std::string, model::Transaction> out;
  if (transferIds.empty()) {
    return out;
  }
  db::Args args = tx_rows::idArgs(transferIds);
  // Placeholders are filled by position: for two ids the text reads "IN (?,?) AND t.account_id !=
  // ?", so the account must follow the ids.
  args.emplace_back(accountId);
  const std::string sql = tx_rows::select("WHERE t.transfer_id IN (") +
                          tx_rows::placeholders(transferIds.size()) + ") AND t.account_id != ?";
  auto read = eachTransaction(db_, sql, args, [&](model::Transaction t) {
    // The key is copied before the row is moved into the map. TransferId is set on every row here,
    // since IN never matches NULL.
    const std::string key = *t.TransferId;
    out.insert_or_assign(key, std::move(t));
  });
  if (!read) {
    return read.error();
  }
  return out;
}

Result<std::map<std::string, std::vector<model::Transaction>>> Transactions::legsByTransferIds(
    const std::vector<std::string>& transferIds) {
  std::map<std::string, std::vector<model::Transaction>> out;
  if (transferIds.empty()) {
    return out;
  }
  const std::string sql = tx_rows::select("WHERE t.transfer_id IN (") +
                          tx_rows::placeholders(transferIds.size()) + ") ORDER BY t.date";
  auto read = eachTransaction(db_, sql, tx_rows::idArgs(transferIds), [&](model::Transaction t) {
    // Rows arrive by date over all transfers, so appending leaves each transfer's legs in date
    // order. An id without legs gets no entry.
    out[*t.TransferId].push_back(std::move(t));
  });
  if (!read) {
    return read.error();
  }
  return out;
}

Result<std::vector<model::Transaction>> Transactions::listChildren(const std::string& parentId) {
  return db::collect<model::Transaction>(
      db_.query(tx_rows::select("WHERE t.parent_transaction_id = ? ORDER BY t.created_at"),
                {parentId}),
      tx_rows::read);
}

// The batch form of listChildren: one query for all parents, with each parent's parts in creation
// order. A parent without parts is absent from the map.
Result<std::map<std::string, std::vector<model::Transaction>>> Transactions::childrenByParentIds(
    const std::vector<std::string>& parentIds) {
  std::map<std::string, std::vector<model::Transaction>> out;
  if (parentIds.empty()) {
    return out;
  }
  const std::string sql = tx_rows::select("WHERE t.parent_transaction_id IN (") +
                          tx_rows::placeholders(parentIds.size()) + ") ORDER BY t.created_at";
  auto read = eachTransaction(db_, sql, tx_rows::idArgs(parentIds), [&](model::Transaction t) {
    out[*t.ParentTransactionId].push_back(std::move(t));
  });
  if (!read) {
    return read.error();
  }
  return out;
}

// Split parts count under their own category, while makeSplitParent clears the parent's, so a
// split is counted through its parts.
Result<int64_t> Transactions::countByCategory(const std::string& categoryId) {
  return db::scalarInt(db_, "SELECT COUNT(*) FROM transactions WHERE category_id = ?",
                       {categoryId});
}

// Equal pairs are kept, so two identical payments on one day give two entries.
Result<std::vector<std::pair<double, std::string>>> Transactions::amountsAndDescriptionsOn(
    const std::string& accountId, const std::string& date) {
  return db::collect<std::pair<double, std::string>>(
      db_.query("SELECT amount, description FROM transactions WHERE account_id = ? AND date = ?",
                {accountId, date}),
      [](const db::Rows& r) {
        return std::pair{r.real(0), r.text(1)};
      });
}

Result<std::vector<std::pair<double, std::string>>>
Transactions::unidentifiedAmountsAndDescriptionsOn(const std::string& accountId,
                                                   const std::string& date) {
  return db::collect<std::pair<double, std::string>>(
      db_.query("SELECT amount, description FROM transactions WHERE account_id = ? AND date = ? "
                "AND bank_id IS NULL",
                {accountId, date}),
      [](const db::Rows& r) {
        return std::pair{r.real(0), r.text(1)};
      });
}

Result<std::vector<std::string>> Transactions::bankIds(const std::string& accountId) {
  return db::collect<std::string>(
      db_.query("SELECT bank_id FROM transactions WHERE account_id = ? AND bank_id IS NOT NULL",
                {accountId}),
      [](const db::Rows& r) { return r.text(0); });
}

// Rows dated on `date` itself are included, and COALESCE turns the NULL sum of an account with no
// matching rows into 0.
Result<double> Transactions::sumThroughDate(const std::string& accountId, const std::string& date) {
  auto row = db_.queryRow(
      "SELECT COALESCE(SUM(amount), 0) FROM transactions WHERE account_id = ? AND date <= ? AND " +
          model::kRowClasses.movesBalance.on(""),
      {accountId, date});
  if (!row) {
    return row.error();
  }
  return row->real(0);
}

}  // namespace fernbook::repo
