// Random sequences of every writing operation through the bridge, on a generated ledger: the
// generator the tests of the derived structures and of the undo history share. Each step picks
// an operation and its arguments from the rows as they are; a call that fails (a row picked that
// the operation refuses) is part of the sequence too.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "db/database.h"
#include "ledger_generator.h"
#include "support/bridge_fixture.h"
#include "support/import_form_defaults.h"
#include "support/temp_dir.h"

namespace fernbook::testing {

// Texts the written rows take, so that the searches meet accents, wildcards and quotes.
inline const std::vector<std::string> kTexts = {
    "Café Nord", "CAFÉ NORD",  "100% juice", "a_c store", "Ölmühle", "coffee",
    "O'Brien",   "\"quoted\"", "rent 12.50", "Bonus",     "e"};

// A generated ledger of a few thousand rows in a file of its own.
inline std::string generatedLedger(const testing::TempDir& dir, uint64_t seed,
                                   int transactions = 1500) {
  const std::string path = dir.file("ledger.db");
  auto db = db::Database::open(path);
  EXPECT_TRUE(db.ok());
  auto generated = bench::generateLedger(**db, {.seed = seed, .transactions = transactions});
  EXPECT_TRUE(generated.ok()) << generated.error().text();
  return path;
}

// The mapping of the "date,description,amount,party" statements these tests write.
inline Json statementMapping(const std::string& account) {
  // Starts from the mapping with one signed amount in column 3 and adds the party as column 4,
  // matching the header line import() writes.
  model::ImportConfig mapping = testing::signedAmountMapping(account);
  mapping.ColParty = 4;
  return model::encode(mapping);
}

// Each write draws its operation and arguments from one generator seeded in the constructor, and
// looks up the ids it needs in the database just before the call. Nothing is remembered between
// steps, so rows deleted or converted by an earlier step simply stop being candidates. The bridge
// is held by reference and must outlive this object.
class RandomWrites {
 public:
  RandomWrites(Bridge& bridge, uint64_t seed) : bridge_(bridge), random_(seed) {}

  void step() {
    // pick(16) gives 0 to 15, so the number of labels is the weight: creating has three chances in
    // sixteen, every other operation one, import (only 15 reaches default) included.
    switch (pick(16)) {
      case 0:
      case 1:
      case 2:
        return create();
      case 3:
        return update();
      case 4:
        // "1" is a condition that is true for every row, so any transaction that is not a split
        // part may be deleted.
        call("Transactions", "Delete", Json::array({anyRow("1")}));
        return;
      case 5:
        return transfer();
      case 6:
        return convertToTransfer();
      case 7:
        return convertToRegular();
      case 8:
        // Both split calls share one body; the condition decides which rows qualify, here plain
        // rows outside a transfer, for UpdateSplit only rows already split.
        return split("SplitTransaction", "kind = 'regular' AND transfer_id IS NULL");
      case 9:
        return split("UpdateSplit", "kind = 'split_parent'");
      case 10:
        call("Transactions", "Unsplit", Json::array({anyRow("kind = 'split_parent'")}));
        return;
      case 11:
        return adjust();
      case 12:
        return moveCategory();
      case 13:
        return addChildCategory();
      case 14:
        return deleteSomething();
      default:
        return import();
    }
  }

  // step(), or one of the writes the derived structures do not follow (budgets, assets, the
  // review marks, archiving).
  void anyWrite() {
    // Drawn before the switch, for step() too. With no account left both are "", and the calls
    // below still go out with empty ids.
    const std::string account = anyAccount();
    const std::string profile = profileOf(account);
    // Nine cases of twenty are handled here; the other eleven go to step(), so the ledger itself
    // keeps changing between these writes.
    switch (pick(20)) {
      case 0:
        call("Budgets", "Set",
             Json::array({anyCategory(profile), 2020 + pick(6), 1 + pick(12), amount()}));
        return;
      case 1:
        call("Budgets", "FillFromAverageSpending",
             Json::array({profile, 2020 + pick(6), 1 + pick(12), 3}));
        return;
      case 2:
        call("Budgets", "ClearAll", Json::array({profile, 2020 + pick(6), 1 + pick(12)}));
        return;
      case 3:
        call("Assets", "Create",
             Json::array({{{"profile_id", profile},
                           {"name", text()},
                           {"value", amount() * 100},
                           {"currency", "usd"}}}));
        return;
      case 4:
        call("Assets", "Update",
             Json::array({{{"id", any("SELECT id FROM assets")},
                           {"name", text()},
                           {"value", amount()},
                           {"currency", "eur"}}}));
        return;
      case 5:
        call("Assets", "Delete", Json::array({any("SELECT id FROM assets")}));
        return;
      case 6:
        call("Transactions", "MarkReviewed", Json::array({anyRow("reviewed = 0")}));
        return;
      case 7:
        call("Transactions", "MarkAllReviewed", Json::array({account}));
        return;
      case 8:
        call("Accounts", "SetArchived", Json::array({account, pick(2) == 0}));
        return;
      default:
        step();
    }
  }

  // Runs after every call a step makes (a step may make several: a mapping saved, then the
  // statement committed twice).
  std::function<void()> afterEachCall;

 private:
  void call(const std::string& service, const std::string& method, const Json& args) {
    // The answer is dropped on purpose: a refused call must not stop the sequence, and the hook
    // runs after it just as after a successful one.
    bridge_.call(service, method, args);
    if (afterEachCall) {
      afterEachCall();
    }
  }

  // The distribution includes both ends, hence n - 1. n must be at least 1, so callers picking
  // from a list check that it is not empty first.
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  // From -300.00 to 99.99 in whole cents, about three in four negative: a pick of 0 gives -300.00,
  // 30000 gives 0 and 39999 gives 99.99.
  double amount() { return (pick(40000) - 30000) / 100.0; }
  std::string text() { return kTexts[static_cast<size_t>(pick(static_cast<int>(kTexts.size())))]; }
  // Days stop at 28 so that the date exists in every month, February included; years run from 2016
  // to 2025. Month 3 is padded to "03".
  std::string date() {
    auto twoDigits = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    return std::to_string(2016 + pick(10)) + "-" + twoDigits(1 + pick(12)) + "-" +
           twoDigits(1 + pick(28));
  }

  // A random value of the first column of `sql`, or "" when there is none. The rows are read
  // to the end first: an open cursor would hold the connection the bridge's calls need.
  std::string any(const std::string& sql, const db::Args& args = {}) {
    // Sorting makes the choice depend on the values and the draw, not on the order SQLite happens
    // to return rows in. As the clause is appended, `sql` must not end in an ORDER BY or LIMIT of
    // its own.
    auto rows = bridge_.db().query(sql + " ORDER BY 1", args);
    std::vector<std::string> values;
    // A failed query leaves the list empty and so gives "", the same as a query without rows.
    while (rows && rows->next()) {
      values.push_back(rows->isNull(0) ? "" : rows->text(0));
    }
    return values.empty() ? "" : values[static_cast<size_t>(pick(static_cast<int>(values.size())))];
  }
  std::string anyRow(const std::string& where) {
    // Leaves out the parts of splits, so that operations meet whole transactions. `where` is
    // joined with AND; a condition containing OR would need its own parentheses.
    return any("SELECT id FROM transactions WHERE parent_transaction_id IS NULL AND " + where);
  }
  std::string profileOf(const std::string& account) {
    return any("SELECT workspace_id FROM accounts WHERE id = ?", {account});
  }
  std::string anyAccount() { return any("SELECT id FROM accounts"); }
  std::string otherAccount(const std::string& account) {
    // Stays within the account's own profile; "" when that profile has no second account, and the
    // transfer is then sent without a target.
    return any("SELECT id FROM accounts WHERE workspace_id = ? AND id != ?",
               {profileOf(account), account});
  }
  Json anyCategory(const std::string& profile) {
    const std::string id = any("SELECT id FROM categories WHERE workspace_id = ?", {profile});
    // Null when the profile has no category, and otherwise still one time in four, so that
    // uncategorized rows keep appearing.
    return id.empty() || pick(4) == 0 ? Json(nullptr) : Json(id);
  }

  void create() {
    const std::string account = anyAccount();
    const std::string profile = profileOf(account);
    call("Transactions", "Create",
         Json::array({{{"profile_id", profile},
                       {"account_id", account},
                       {"date", date()},
                       {"amount", amount()},
                       {"description", text()},
                       {"category_id", anyCategory(profile)},
                       {"party", pick(3) == 0 ? Json(nullptr) : Json(text())}}}));
  }

  void update() {
    const std::string id = anyRow("1");
    // Half the time the row keeps its account; otherwise any account may be drawn, even one of
    // another profile. The category below is taken from the profile of the account chosen here.
    const std::string account =
        pick(2) == 0 ? anyAccount() : any("SELECT account_id FROM transactions WHERE id = ?", {id});
    call("Transactions", "Update",
         Json::array({{{"id", id},
                       {"account_id", account},
                       {"date", date()},
                       {"amount", amount()},
                       {"description", text()},
                       {"category_id", anyCategory(profileOf(account))},
                       {"party", text()}}}));
  }

  void transfer() {
    const std::string from = anyAccount();
    // Adding 1 keeps the size between 1.00 and 301.00, so a transfer is never of zero. Half the
    // time the receiving leg gets only 0.9 of it, such as -100 against 90, so the legs need not
    // cancel out.
    const double size = std::abs(amount()) + 1;
    call("Transactions", "CreateTransfer",
         Json::array({{{"profile_id", profileOf(from)},
                       {"from_account_id", from},
                       {"to_account_id", otherAccount(from)},
                       {"date", date()},
                       {"from_amount", -size},
                       {"to_amount", size * (pick(2) == 0 ? 1 : 0.9)},
                       {"description", text()},
                       {"category_id", anyCategory(profileOf(from))}}}));
  }

  void convertToTransfer() {
    const std::string id = anyRow("transfer_id IS NULL AND kind = 'regular'");
    const std::string from = any("SELECT account_id FROM transactions WHERE id = ?", {id});
    const double size = std::abs(amount()) + 1;
    call("Transactions", "ConvertToTransfer",
         Json::array({{{"id", id},
                       {"profile_id", profileOf(from)},
                       {"from_account_id", from},
                       {"to_account_id", otherAccount(from)},
                       {"date", date()},
                       {"from_amount", size},
                       {"to_amount", size},
                       {"description", text()},
                       {"category_id", nullptr}}}));
  }

  void convertToRegular() {
    // Takes either leg of a transfer, as both carry the transfer_id; drop_counterpart is then true
    // in half of the calls.
    const std::string id = any("SELECT id FROM transactions WHERE transfer_id IS NOT NULL");
    call("Transactions", "ConvertTransferToRegular",
         Json::array({{{"id", id},
                       {"account_id", any("SELECT account_id FROM transactions "
                                          "WHERE id = ?",
                                          {id})},
                       {"date", date()},
                       {"amount", amount()},
                       {"description", text()},
                       {"category_id", nullptr},
                       {"party", text()},
                       {"drop_counterpart", pick(2) == 0}}}));
  }

  void split(const char* method, const std::string& where) {
    const std::string id = anyRow(where);
    const std::string amount = any("SELECT amount FROM transactions WHERE id = ?", {id});
    // No row fits the condition. Returning here keeps std::stod from throwing on an empty string;
    // no call is made, so the hook does not run either.
    if (amount.empty()) {
      return;
    }
    const std::string profile = any("SELECT workspace_id FROM transactions WHERE id = ?", {id});
    const double total = std::stod(amount);
    // The first part is 30 percent rounded to cents and the second is the remainder, so both add
    // up to the total: -10.01 splits into -3.00 and -7.01. Rounding each part on its own could
    // miss the total by a cent.
    const double first = std::round(total * 0.3 * 100) / 100;
    call("Transactions", method,
         Json::array({{{"id", id},
                       {"parts", Json::array({{{"amount", first},
                                               {"category_id", anyCategory(profile)},
                                               {"description", text()}},
                                              {{"amount", total - first},
                                               {"category_id", nullptr},
                                               {"description", text()}}})}}}));
  }

  void adjust() {
    const std::string account = anyAccount();
    call("Transactions", "CreateBalanceAdjustment",
         Json::array({{{"profile_id", profileOf(account)},
                       {"account_id", account},
                       {"date", date()},
                       {"new_balance", amount() * 10},
                       {"description", text()}}}));
  }

  void moveCategory() {
    const std::string id = any("SELECT id FROM categories");
    if (id.empty()) {
      return;
    }
    // The new parent comes from the same profile and is not filtered, so it can be the category
    // itself or one below it. Name and color are sent back as stored, so only the place in the
    // tree is meant to change.
    const Json parent = anyCategory(any("SELECT workspace_id FROM categories WHERE id = ?", {id}));
    call("Categories", "Update",
         Json::array({{{"id", id},
                       {"parent_id", parent},
                       {"name", any("SELECT name FROM categories WHERE id = ?", {id})},
                       {"color", any("SELECT color FROM categories WHERE id = ?", {id})}}}));
  }

  void addChildCategory() {
    // Picks among transactions rather than categories, so a category used by many rows is likelier
    // to get a child, and the new child lands under one that has rows.
    const std::string parent =
        any("SELECT category_id FROM transactions WHERE category_id IS "
            "NOT NULL");
    call("Categories", "Create",
         Json::array({{{"profile_id", any("SELECT workspace_id FROM categories "
                                          "WHERE id = ?",
                                          {parent})},
                       {"parent_id", parent},
                       {"name", "New " + std::to_string(pick(1000))},
                       {"color", "#336699"}}}));
  }

  void deleteSomething() {
    // Six of eight draws delete a category; accounts and profiles get one each, as deleting them
    // too often would soon leave little to write to.
    switch (pick(8)) {
      case 0:
        call("Accounts", "Delete", Json::array({anyAccount()}));
        return;
      case 1:
        // Deletes a profile only when there are three or more, so later steps still have accounts
        // and categories to draw from.
        if (std::stoll(any("SELECT COUNT(*) FROM workspaces")) > 2) {
          call("Profiles", "Delete", Json::array({any("SELECT id FROM workspaces")}));
        }
        return;
      default:
        call("Categories", "Delete", Json::array({any("SELECT id FROM categories")}));
    }
  }

  // A statement of a few rows, committed twice: the second time its rows are duplicates.
  void import() {
    const std::string account = anyAccount();
    // Commit is given only the account and the path, so the mapping is saved beforehand, on every
    // import, since the account may be a new one.
    call("CsvImport", "SaveConfig", Json::array({statementMapping(account)}));
    const std::string path = bridge_.dir().file("statement.csv");
    {
      // The inner block closes the stream, which flushes the file before Commit reads it.
      std::ofstream csv(path, std::ios::binary);
      csv << "date,description,amount,party\n";
      // The row count, 1 to 20, is drawn once in the initializer; drawing it in the condition
      // would change the bound on every pass.
      for (int i = 0, rows = 1 + pick(20); i < rows; ++i) {
        std::string description = text();
        for (char& c : description) {
          // Fields are written without quoting, so a comma would shift the columns and a quote
          // could open a quoted field; both become spaces. Accents, percent signs and apostrophes
          // go through unchanged.
          c = c == '"' || c == ',' ? ' ' : c;
        }
        csv << date() << "," << description << "," << amount() << ",Shop " << pick(5) << "\n";
      }
    }
    for (int i = 0; i < 2; ++i) {
      call("CsvImport", "Commit", Json::array({account, path}));
    }
  }

  Bridge& bridge_;
  std::mt19937_64 random_;
};

}  // namespace fernbook::testing
