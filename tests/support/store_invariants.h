// What must hold in a database file whatever happened to the program writing it (killed in the
// middle of a call, a write refused by the disk): the file is sound, every reference resolves,
// the ledger's structure holds and every balance the page reads is what the rows add up to.
#pragma once

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "db/dbtx.h"
#include "repo/accounts.h"
#include "support/ledger_invariants.h"

namespace fernbook::testing {

// Everything wrong with the file, one line each; empty when it is sound. A transfer may have
// lost one leg only when its id is in `legLostWithAccount` (the other leg's account was deleted).
inline std::vector<std::string> storeViolations(db::DBTX& db,
                                                const std::set<std::string>& legLostWithAccount) {
  std::vector<std::string> out;
  auto texts = [&](const char* sql) {
    std::vector<std::string> values;
    auto rows = db.query(sql);
    if (!rows) {
      out.push_back(std::string(sql) + ": " + rows.error().text());
      return values;
    }
    while (rows->next()) {
      values.push_back(rows->text(0));
    }
    if (rows->error()) {
      out.push_back(std::string(sql) + ": " + rows->error()->text());
    }
    return values;
  };

  if (const auto integrity = texts("PRAGMA integrity_check");
      integrity != std::vector<std::string>{"ok"}) {
    for (const auto& line : integrity) {
      out.push_back("integrity: " + line);
    }
  }
  for (const auto& table : texts("SELECT \"table\" FROM pragma_foreign_key_check")) {
    out.push_back("foreign key of a row in " + table + " points nowhere");
  }

  for (auto& problem : ledgerViolations(db, /*singleLegsAllowed=*/true)) {
    out.push_back(std::move(problem));
  }
  for (const auto& transfer : texts("SELECT transfer_id FROM transactions WHERE transfer_id IS NOT "
                                    "NULL GROUP BY transfer_id HAVING COUNT(*) = 1")) {
    if (!legLostWithAccount.contains(transfer)) {
      out.push_back("transfer " + transfer + " has 1 leg and no account of it was deleted");
    }
  }

  // The balance as the page reads it against the plain sum of the rows (split parents left out,
  // their parts count).
  std::vector<std::pair<std::string, double>> sums;
  {
    auto rows = db.query(
        "SELECT a.id, a.starting_balance + COALESCE((SELECT SUM(t.amount) FROM transactions t "
        "WHERE t.account_id = a.id AND t.kind != 'split_parent'), 0) FROM accounts a");
    if (!rows) {
      out.push_back("sum balances: " + rows.error().text());
    }
    while (rows && rows->next()) {
      sums.emplace_back(rows->text(0), rows->real(1));
    }
  }
  for (const auto& [account, sum] : sums) {
    auto read = repo::Accounts(db).get(account);
    if (!read) {
      out.push_back("read account " + account + ": " + read.error().text());
    } else if (std::abs(read->Balance - sum) > 1e-6) {
      out.push_back("account " + account + " shows " + std::to_string(read->Balance) +
                    ", its rows add up to " + std::to_string(sum));
    }
  }
  return out;
}

}  // namespace fernbook::testing
