/*
 * Exercises service::normalizeCategories, a pass over the whole database that takes the
 * transactions, budgets and planned expenses held directly by a category with children and moves
 * them to a child leaf named "Other". The tests write their rows straight into the tables through
 * LedgerRows, run the pass with the fixture's repair(), and read the outcome back with SQL counts
 * or the category repository. Each fixture test starts with its own database, one profile and one
 * account. The failure test stands apart from the fixture because it closes its database before
 * the pass runs.
 */
#include "service/ledger/category_repair.h"

#include <gtest/gtest.h>

#include "repo/categories.h"
#include "support/ledger_rows.h"
#include "support/test_db.h"

namespace fernbook {
namespace {

using testing::LedgerRows;
using testing::TestDb;

class CategoryRepair : public ::testing::Test {
 protected:
  TestDb db;
  // Declaration order matters here: rows works on db, and the initializers of profile and account
  // insert rows through it, the account needing the profile's id.
  LedgerRows rows{*db};
  std::string profile = rows.profile();
  std::string account = rows.account(profile);

  void repair() {
    auto done = service::normalizeCategories(*db);
    // ASSERT_TRUE leaves only this helper, so after a failed pass the calling test still goes on
    // to its own checks.
    ASSERT_TRUE(done.ok()) << done.error().text();
  }

  int64_t transactionsOf(const std::string& id) {
    return db.count("SELECT COUNT(*) FROM transactions WHERE category_id = ?", {id});
  }

  std::vector<model::Category> childrenOf(const std::string& id) {
    return *repo::Categories(*db).listChildren(id);
  }
};

TEST_F(CategoryRepair, FolderDataMovesIntoAnExistingOtherLeafWhateverItsFlag) {
  const auto folder = rows.category(profile, "Food");
  const auto other = rows.category(profile, "Other", folder, "#999999", false);
  rows.category(profile, "Coffee", folder);
  rows.tx({.account = account, .amount = -1, .category = folder});
  rows.tx({.account = account, .amount = -2, .category = folder});
  // Both categories have a budget for February 2024, so the move has to merge two amounts: 30 from
  // the folder and 12 already on "Other" make the 42 checked below.
  rows.budget(folder, 2024, 2, 30);
  rows.budget(other, 2024, 2, 12);
  rows.plannedExpense(profile, folder);

  repair();
  EXPECT_EQ(childrenOf(folder).size(), 2u);  // nothing created
  EXPECT_EQ(transactionsOf(other), 2);
  EXPECT_EQ(transactionsOf(folder), 0);
  EXPECT_EQ(db.count("SELECT CAST(amount AS INTEGER) FROM category_budgets WHERE category_id = ?",
                     {other}),
            42);
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM category_budgets WHERE category_id = ?", {folder}), 0);
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM future_expenses WHERE category_id = ?", {other}), 1);
  EXPECT_FALSE(repo::Categories(*db).get(other)->SystemOther);  // flags are left alone
}

TEST_F(CategoryRepair, OnlyALeafNamedExactlyOtherIsReused) {
  const auto folder = rows.category(profile, "Transport", std::nullopt, "#7a8aa8");
  // The lower-case name must not match, since the comparison is case-sensitive.
  const auto lower = rows.category(profile, "other", folder);
  const auto otherFolder = rows.category(profile, "Other", folder);
  rows.category(profile, "Deeper", otherFolder);  // an "Other" that is itself a folder
  rows.tx({.account = account, .amount = -1, .category = folder});

  repair();
  const auto kids = childrenOf(folder);
  ASSERT_EQ(kids.size(), 3u);
  std::optional<model::Category> created;
  for (const auto& k : kids) {
    // The new leaf is found by ruling out the two known ids, because its name alone would not tell
    // it from the "Other" folder.
    if (k.ID != lower && k.ID != otherFolder) {
      created = k;
    }
  }
  ASSERT_TRUE(created.has_value());
  EXPECT_EQ(created->Name, "Other");
  EXPECT_TRUE(created->SystemOther);
  EXPECT_EQ(created->Color, "#7a8aa8");
  EXPECT_EQ(transactionsOf(created->ID), 1);
}

TEST_F(CategoryRepair, ABudgetOnlyFolderIsRepairedAndADataFreeFolderKeepsItsShape) {
  const auto budgeted = rows.category(profile, "Housing");
  rows.category(profile, "Rent", budgeted);
  // A budget row of amount 0 still counts as data, so it alone gives the folder a second child.
  rows.budget(budgeted, 2025, 1, 0);  // what reading a budget month stores for every category
  const auto quiet = rows.category(profile, "Quiet");
  const auto quietOther = rows.category(profile, "Other", quiet, "#123456", true);
  const auto leaf = rows.category(profile, "Leaf");
  // A category without children may hold transactions itself, so the pass has nothing to move
  // here.
  rows.tx({.account = account, .amount = -1, .category = leaf});

  repair();
  EXPECT_EQ(childrenOf(budgeted).size(), 2u);
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM category_budgets WHERE category_id = ?", {budgeted}), 0);
  // Never collapsed, never touched: the lone flagged child stays.
  ASSERT_EQ(childrenOf(quiet).size(), 1u);
  EXPECT_EQ(childrenOf(quiet)[0].ID, quietOther);
  EXPECT_EQ(transactionsOf(leaf), 1);
  EXPECT_TRUE(childrenOf(leaf).empty());
}

TEST_F(CategoryRepair, RepairsEveryProfileAndASecondRunChangesNothing) {
  const auto second = rows.profile("Business");
  const auto secondAccount = rows.account(second);
  const auto a = rows.category(profile, "A");
  rows.category(profile, "A1", a);
  const auto b = rows.category(second, "B");
  rows.category(second, "B1", b);
  rows.tx({.account = account, .amount = -1, .category = a});
  rows.tx({.account = secondAccount, .amount = -1, .category = b});

  repair();
  EXPECT_EQ(transactionsOf(a), 0);
  EXPECT_EQ(transactionsOf(b), 0);
  // Counted after the first run, which adds an "Other" to both A and B; the second finds no data
  // left on either folder and adds none.
  const int64_t categories = db.count("SELECT COUNT(*) FROM categories");
  repair();
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM categories"), categories);
}

TEST(CategoryRepairFailure, ADatabaseErrorEndsThePass) {
  TestDb db;
  LedgerRows rows(*db);
  rows.profile();
  // With the connection closed the error must come back in the result.
  db->close();
  EXPECT_FALSE(service::normalizeCategories(*db).ok());
}

}  // namespace
}  // namespace fernbook
