// The statements of the category suggestion and the party list. Their plans matter more than
// most (a poor one turns milliseconds into minutes on a large ledger), so tests check the
// plans of these very texts.
#pragma once

namespace fernbook::repo::suggest_sql {

// A party's categorised history, newest first. The database lower-cases ASCII letters only,
// on both sides alike. Read from idx_tx_party alone, already in order; the order goes on
// through the index's last two columns, so rows that tie on date and creation time (a
// statement import writes one creation time for all its rows) always come in the same order,
// which the import's in-memory copy of the history reproduces.
// Arguments: profile id, party.
inline constexpr const char* kPartyHistory =
    "SELECT t.category_id, t.description, t.date, t.created_at FROM transactions t "
    "WHERE t.workspace_id = ? AND lower(t.party) = lower(?) AND t.category_id IS NOT NULL "
    "ORDER BY t.date DESC, t.created_at DESC, t.category_id DESC, t.description DESC";

// The categorised outgoing legs of transfers from one account to another, newest first; a
// transfer the other way round says nothing about this direction. The from account's legs come
// from idx_tx_transfer_legs, already in date order, and each partner is found by its transfer
// id. The unary "+" keeps the planner off the account indexes for the partner: left to itself
// it scans the whole other account for every leg.
// Arguments: profile id, from account id, to account id.
inline constexpr const char* kTransferHistory =
    "SELECT f.category_id, f.description, f.date, f.created_at FROM transactions f "
    "WHERE f.workspace_id = ? AND f.account_id = ? AND f.transfer_id IS NOT NULL "
    "AND f.amount < 0 AND f.category_id IS NOT NULL AND EXISTS (SELECT 1 "
    "FROM transactions p WHERE p.transfer_id = f.transfer_id AND p.id != f.id "
    "AND +p.account_id = ?) "
    "ORDER BY f.date DESC, f.created_at DESC";

// The parties grouped by lower(party), newest group first, each spelled as on the row with the
// group's latest date. Rather than grouping every row of the profile, the statement steps from
// one lower-cased party to the next along idx_tx_party and reads each group's latest row from
// the end of its run: a handful of index seeks per party. The walk starts above '' (a party
// that is empty text is blank anyway) and ends when no greater party is left (NULL).
// Argument: profile id.
inline constexpr const char* kPartiesNewestFirst =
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

}  // namespace fernbook::repo::suggest_sql
