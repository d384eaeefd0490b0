// Whole-ledger checks for tests of the operations that change several rows at once: dumps of
// the transactions and budget tables to prove that a failed operation left nothing behind, and
// the structural invariants of splits and transfers.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "db/dbtx.h"

namespace fernbook::testing {

// Every column of every transaction, one line per row ordered by id; amounts to the last bit.
inline std::string dumpTransactions(db::DBTX& db) {
  auto rows = db.query(
      "SELECT id, workspace_id, account_id, date, amount, description, category_id, party, "
      "transfer_id, kind, parent_transaction_id, reviewed, created_at FROM transactions "
      "ORDER BY id");
  if (!rows) {
    ADD_FAILURE() << "dump transactions: " << rows.error().text();
    return {};
  }
  std::string out;
  while (rows->next()) {
    for (int col = 0; col < 13; ++col) {
      if (rows->isNull(col)) {
        out += "<null>";
      } else if (col == 4) {
        char amount[40];
        std::snprintf(amount, sizeof amount, "%.17g", rows->real(col));
        out += amount;
      } else {
        out += rows->text(col);
      }
      out += col == 12 ? "\n" : "|";
    }
  }
  return out;
}

// Every budget row, one line each ordered by key; amounts to the last bit.
inline std::string dumpBudgets(db::DBTX& db) {
  auto rows = db.query(
      "SELECT category_id, year, month, printf('%.17g', amount) FROM category_budgets "
      "ORDER BY category_id, year, month");
  if (!rows) {
    ADD_FAILURE() << "dump budgets: " << rows.error().text();
    return {};
  }
  std::string out;
  while (rows->next()) {
    out += rows->text(0) + "|" + rows->text(1) + "|" + rows->text(2) + "|" + rows->text(3) + "\n";
  }
  return out;
}

// What is wrong with the ledger, one line each; empty when
// - every split parent has at least two parts whose amounts add up to its amount within 0.005,
// - every split part belongs to a split parent,
// - every transfer has exactly two legs (unless `singleLegsAllowed`, after an account went).
inline std::vector<std::string> ledgerViolations(db::DBTX& db, bool singleLegsAllowed = false) {
  std::vector<std::string> out;
  auto check = [&](const char* sql, auto&& describe) {
    auto rows = db.query(sql);
    if (!rows) {
      out.push_back(std::string("query failed: ") + rows.error().text());
      return;
    }
    while (rows->next()) {
      out.push_back(describe(*rows));
    }
  };
  check(
      "SELECT p.id, p.amount, COUNT(c.id), COALESCE(SUM(c.amount), 0) FROM transactions p "
      "LEFT JOIN transactions c ON c.parent_transaction_id = p.id "
      "WHERE p.kind = 'split_parent' GROUP BY p.id "
      "HAVING COUNT(c.id) < 2 OR abs(COALESCE(SUM(c.amount), 0) - p.amount) > 0.005 + 1e-9",
      [](const db::Rows& r) {
        return "split " + r.text(0) + " of " + std::to_string(r.real(1)) + " has " +
               std::to_string(r.integer(2)) + " parts adding up to " + std::to_string(r.real(3));
      });
  check(
      "SELECT c.id FROM transactions c JOIN transactions p ON p.id = c.parent_transaction_id "
      "WHERE p.kind != 'split_parent'",
      [](const db::Rows& r) { return "part " + r.text(0) + " belongs to a row that is no split"; });
  check(
      "SELECT transfer_id, COUNT(*) FROM transactions WHERE transfer_id IS NOT NULL "
      "GROUP BY transfer_id HAVING COUNT(*) != 2",
      [&](const db::Rows& r) {
        if (singleLegsAllowed && r.integer(1) == 1) {
          return std::string();
        }
        return "transfer " + r.text(0) + " has " + std::to_string(r.integer(1)) + " legs";
      });
  std::erase(out, std::string());
  return out;
}

// Reports every broken invariant as a test failure.
inline void expectSoundLedger(db::DBTX& db, bool singleLegsAllowed = false) {
  for (const auto& problem : ledgerViolations(db, singleLegsAllowed)) {
    ADD_FAILURE() << problem;
  }
}

// An operation expected to fail part-way, and the trigger (or nothing) that makes it fail.
struct FailingOperation {
  const char* name;
  const char* fault;  // a CREATE TRIGGER named "fault", installed for this case only
  std::function<Result<void>()> run;
};

// Each operation must fail and leave the dumped table (the transactions unless told) exactly as
// it was.
inline void expectFailuresLeaveNoTrace(db::DBTX& db, std::span<const FailingOperation> cases,
                                       std::string (*dump)(db::DBTX&) = dumpTransactions) {
  for (const auto& c : cases) {
    if (c.fault != nullptr) {
      ASSERT_TRUE(db.exec(c.fault).ok()) << c.name;
    }
    const auto before = dump(db);
    EXPECT_FALSE(c.run().ok()) << c.name;
    EXPECT_EQ(dump(db), before) << c.name;
    ASSERT_TRUE(db.exec("DROP TRIGGER IF EXISTS fault").ok());
  }
}

}  // namespace fernbook::testing
