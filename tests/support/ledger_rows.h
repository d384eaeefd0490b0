// Rows written straight through the repositories, for tests that need a small ledger in a
// chosen shape (split parents, transfer legs, imported rows, budgets, planned expenses).
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "db/dbtx.h"
#include "idgen/idgen.h"
#include "model/records.h"
#include "repo/accounts.h"
#include "repo/categories.h"
#include "repo/profiles.h"
#include "repo/transactions.h"

namespace fernbook::testing {

// Every member has an initializer, so designated initializers may name any subset.
struct TxSpec {
  // The owning profile is looked up from this account, so the account has to be inserted first.
  std::string account{};
  double amount = 0;
  // Rows that leave the date out all share this day.
  std::string date = "2024-01-15";
  std::string description{};
  std::optional<std::string> category{};
  std::optional<std::string> party{};
  // Both legs of a transfer carry the same value here.
  std::optional<std::string> transferId{};
  // A split's parent needs "split_parent"; its parts name the parent's id in the parent field.
  std::string kind = "regular";
  std::optional<std::string> parent{};
  bool imported = false;  // stored awaiting review
};

// Each insert makes a fresh id and returns it for use in later calls, so rows are built from the
// top down: profile, account or category, then transactions. A failed insert fails the test but
// does not stop it, and the id is returned all the same.
class LedgerRows {
 public:
  explicit LedgerRows(db::DBTX& db) : db_(db) {}

  std::string profile(const std::string& name = "Household") {
    const model::Profile p{idgen::newId("ws"), name, "H", "#7a8aa8", "usd", 0};
    expectOk(repo::Profiles(db_).insert(p), "insert profile");
    return p.ID;
  }

  std::string account(const std::string& profileId, const std::string& name = "Checking",
                      double startingBalance = 0, const std::string& currency = "usd") {
    model::Account a;
    a.ID = idgen::newId("a");
    a.ProfileId = profileId;
    a.Name = name;
    a.Type = "checking";
    a.Currency = currency;
    a.StartingBalance = startingBalance;
    expectOk(repo::Accounts(db_).insert(a), "insert account");
    return a.ID;
  }

  // For a subcategory, pass the id of a category inserted earlier as parent.
  std::string category(const std::string& profileId, const std::string& name,
                       const std::optional<std::string>& parent = std::nullopt,
                       const std::string& color = "#123456", bool systemOther = false) {
    const model::Category c{idgen::newId("c"), profileId, parent, name, color, systemOther};
    expectOk(repo::Categories(db_).insert(c), "insert category");
    return c.ID;
  }

  // Writes just the one row and does not check that a split or transfer is complete. A split of
  // -100 into -60 and -40 takes three calls, the parent first because its parts need its id.
  std::string tx(const TxSpec& spec) {
    model::Transaction t;
    t.ID = idgen::newId("t");
    t.ProfileId = profileOf(spec.account);
    t.AccountId = spec.account;
    t.Date = spec.date;
    t.Amount = spec.amount;
    t.Description = spec.description;
    t.CategoryId = spec.category;
    t.Party = spec.party;
    t.TransferId = spec.transferId;
    t.Kind = spec.kind;
    t.ParentTransactionId = spec.parent;
    repo::Transactions r(db_);
    expectOk(spec.imported ? r.insertImported(t) : r.insert(t), "insert transaction");
    return t.ID;
  }

  // Inserts one category's budget for one month; it does not update an existing row.
  void budget(const std::string& categoryId, int year, int month, double amount) {
    expectOk(db::asStatus(db_.exec(
                 "INSERT INTO category_budgets (category_id, year, month, amount) VALUES (?,?,?,?)",
                 {categoryId, year, month, amount})),
             "insert budget");
  }

  // Amount, currency and start date are fixed, for tests that only need such an expense to exist:
  // 10 usd, once, on 2024-05-01.
  std::string plannedExpense(const std::string& profileId, const std::string& categoryId) {
    const std::string id = idgen::newId("fe");
    expectOk(db::asStatus(db_.exec(
                 "INSERT INTO future_expenses (id, workspace_id, kind, name, category_id, amount, "
                 "currency, starts_on) VALUES (?, ?, 'one_time', 'Plan', ?, 10, 'usd', "
                 "'2024-05-01')",
                 {id, profileId, categoryId})),
             "insert planned expense");
    return id;
  }

  // Sets created_at, for tests of the order among rows of the same date.
  void createdAt(const std::string& table, const std::string& id, const std::string& when) {
    // A table name cannot be bound as a parameter, so it is joined into the statement, while the
    // values are bound.
    expectOk(
        db::asStatus(db_.exec("UPDATE " + table + " SET created_at = ? WHERE id = ?", {when, id})),
        "set created_at");
  }

 private:
  // Without a matching account a made-up id is returned, so the insert is still attempted and its
  // own result is what the test reports.
  std::string profileOf(const std::string& accountId) {
    auto row = db_.queryRow("SELECT workspace_id FROM accounts WHERE id = ?", {accountId});
    return row ? row->text(0) : std::string("ws_missing");
  }

  // Reads the error only on failure, since a successful result has none to show.
  static void expectOk(const Result<void>& r, const char* what) {
    EXPECT_TRUE(r.ok()) << what << ": " << (r.ok() ? "" : r.error().text());
  }

  db::DBTX& db_;
};

}  // namespace fernbook::testing
