// Category suggestion from a profile's history, and the profile's parties.
#include "repo/transactions.h"
#include "suggestion/category_pick.h"
#include "textnorm/unicode_trim.h"

namespace fernbook::repo {
namespace {

suggestion::HistoryEntry readEntry(const db::Rows& r) {
  return {r.text(0), r.text(1)};
}

Result<std::optional<std::string>> pickFrom(Result<std::vector<suggestion::HistoryEntry>> entries,
                                            const std::string& description) {
  if (!entries) {
    return entries.error();
  }
  return suggestion::pickCategory(*entries, description);
}

}  // namespace

Result<std::optional<std::string>> Transactions::SuggestCategory(const std::string& profileId,
                                                                 const std::string& party,
                                                                 const std::string& description) {
  const std::string_view trimmed = textnorm::trimUnicodeSpace(party);
  if (trimmed.empty()) {
    return std::optional<std::string>();
  }
  // The database lower-cases ASCII letters only, on both sides alike.
  return pickFrom(db::collect<suggestion::HistoryEntry>(
                      db_.query("SELECT t.category_id, t.description FROM transactions t "
                                "WHERE t.workspace_id = ? AND lower(t.party) = lower(?) "
                                "AND t.category_id IS NOT NULL "
                                "ORDER BY t.date DESC, t.created_at DESC",
                                {profileId, trimmed}),
                      readEntry),
                  description);
}

Result<std::optional<std::string>> Transactions::SuggestTransferCategory(
    const std::string& profileId, const std::string& fromAccountId, const std::string& toAccountId,
    const std::string& description) {
  // Outgoing legs only: a transfer the other way round says nothing about this direction.
  // The from account's legs come from idx_tx_transfer_legs, already in date order, and each
  // partner is found by its transfer id. The unary "+" keeps the planner off the account
  // indexes for the partner: left to itself it scans the whole other account for every leg,
  // which takes minutes on a large ledger.
  return pickFrom(db::collect<suggestion::HistoryEntry>(
                      db_.query("SELECT f.category_id, f.description FROM transactions f "
                                "WHERE f.workspace_id = ? AND f.account_id = ? "
                                "AND f.transfer_id IS NOT NULL AND f.amount < 0 "
                                "AND f.category_id IS NOT NULL AND EXISTS (SELECT 1 "
                                "FROM transactions p WHERE p.transfer_id = f.transfer_id "
                                "AND p.id != f.id AND +p.account_id = ?) "
                                "ORDER BY f.date DESC, f.created_at DESC",
                                {profileId, fromAccountId, toAccountId}),
                      readEntry),
                  description);
}

// The parties grouped by lower(party), newest group first, each spelled as on the row with the
// group's latest date. Rather than grouping every row of the profile, the statement steps from
// one lower-cased party to the next along idx_tx_party and reads each group's latest row from
// the end of its run: a handful of index seeks per party. The walk starts above '' (a party
// that is empty text is blank anyway) and ends when no greater party is left (NULL).
constexpr const char* kPartiesNewestFirst =
    "WITH RECURSIVE groups(folded) AS ("
    " SELECT ''"
    " UNION ALL"
    " SELECT (SELECT lower(t.party) FROM transactions t"
    "  WHERE t.workspace_id = ?1 AND lower(t.party) > g.folded ORDER BY lower(t.party) LIMIT 1)"
    " FROM groups g WHERE g.folded IS NOT NULL)"
    " SELECT (SELECT t.party FROM transactions t WHERE t.workspace_id = ?1"
    "  AND lower(t.party) = g.folded ORDER BY t.date DESC LIMIT 1),"
    " (SELECT max(t.date) FROM transactions t WHERE t.workspace_id = ?1"
    "  AND lower(t.party) = g.folded) AS latest"
    " FROM groups g WHERE g.folded > '' ORDER BY latest DESC";

Result<std::vector<std::string>> Transactions::ListParties(const std::string& profileId) {
  auto rows = db_.query(kPartiesNewestFirst, {profileId});
  if (!rows) {
    return rows.error();
  }
  std::vector<std::string> parties;
  while (rows->next()) {
    std::string party = rows->text(0);
    // Blank texts group only with blank texts (lower() changes no space), so dropping whole
    // groups here drops exactly the blank parties.
    if (!textnorm::isBlank(party)) {
      parties.push_back(std::move(party));
    }
  }
  if (rows->error()) {
    return *rows->error();
  }
  return parties;
}

}  // namespace fernbook::repo
