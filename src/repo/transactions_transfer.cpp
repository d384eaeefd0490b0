// The transfer statements of the transaction repository that only the transfer operations use.
#include "repo/transactions.h"
#include "repo/transactions_rows.h"

namespace fernbook::repo {

Result<void> Transactions::setTransferId(const std::string& id, const std::string& transferId) {
  return db::asStatus(
      db_.exec("UPDATE transactions SET transfer_id = ? WHERE id = ?", {transferId, id}));
}

Result<std::vector<model::Transaction>> Transactions::findTransferCandidates(
    const std::string& profileId, const std::string& accountId, const std::string& date,
    double amount) {
  // Dates are stored as text, so the window is computed by the database's date functions and
  // compared as text; the profile's date index narrows the scan to those seven days.
  return db::collect<model::Transaction>(
      db_.query(tx_rows::select("WHERE t.workspace_id = ? AND t.account_id != ? "
                                "AND t.transfer_id IS NULL "
                                "AND t.kind NOT IN ('adjustment', 'split_parent') "
                                "AND t.amount = ? "
                                "AND t.date BETWEEN date(?, '-3 days') AND date(?, '+3 days') "
                                "ORDER BY abs(julianday(t.date) - julianday(?)), t.date DESC"),
                {profileId, accountId, amount, date, date, date}),
      tx_rows::read);
}

}  // namespace fernbook::repo
