/*
 * Selects the rows that may still become a transfer, as light records for comparing, and loads
 * full transactions for chosen ids. Three queries differ in their scope (an import, an account's
 * unreviewed rows, the other accounts in a date range) but share one filter and one row reader.
 * The ids they return are what the last query takes.
 */
#include "repo/transfer_match_rows.h"

#include <nlohmann/json.hpp>

#include "repo/transactions_rows.h"

namespace fernbook::repo {
namespace {

// Appended after a trailing AND in each query. Repeats the transfer and kind conditions of
// Transactions::findTransferCandidates, so a change to one belongs in the other.
constexpr const char* kStandalone =
    "transfer_id IS NULL AND kind NOT IN ('adjustment', 'split_parent')";

// Reads by position: each query must select id, account_id, date, amount in this order.
MatchSource readSource(const db::Rows& row) {
  return {row.text(0), row.text(1), row.text(2), row.real(3)};
}

}  // namespace

Result<std::vector<MatchSource>> TransferMatchRows::ofImport(const std::string& importId) {
  return db::collect<MatchSource>(
      db_.query(std::string("SELECT id, account_id, date, amount FROM transactions "
                            "WHERE import_id = ? AND ") +
                    kStandalone + " ORDER BY rowid",
                {importId}),
      readSource);
}

Result<std::vector<MatchSource>> TransferMatchRows::unreviewed(const std::string& accountId) {
  return db::collect<MatchSource>(
      db_.query(std::string("SELECT id, account_id, date, amount FROM transactions "
                            "WHERE account_id = ? AND reviewed = 0 AND ") +
                    kStandalone + " ORDER BY date, rowid",
                {accountId}),
      readSource);
}

// Both bounds are inclusive and compared as text, so they must have the stored date format. The
// result has no set order.
Result<std::vector<MatchSource>> TransferMatchRows::elsewhere(const std::string& profileId,
                                                              const std::string& accountId,
                                                              const std::string& first,
                                                              const std::string& last) {
  return db::collect<MatchSource>(
      db_.query(std::string("SELECT id, account_id, date, amount FROM transactions "
                            "WHERE workspace_id = ? AND date BETWEEN ? AND ? "
                            "AND account_id != ? AND ") +
                    kStandalone,
                {profileId, first, last, accountId}),
      readSource);
}

Result<std::vector<model::Transaction>> TransferMatchRows::rows(
    const std::vector<std::string>& ids) {
  // One JSON array fills a single placeholder, so the number of ids never meets SQLite's limit on
  // bound parameters. Invalid UTF-8 is replaced instead of making dump throw. An empty list
  // becomes [] and matches nothing; a repeated id yields its row once.
  const std::string array =
      nlohmann::json(ids).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return db::collect<model::Transaction>(
      db_.query(tx_rows::select("WHERE t.id IN (SELECT value FROM json_each(?))"), {array}),
      tx_rows::read);
}

}  // namespace fernbook::repo
