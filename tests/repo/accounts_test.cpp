/*
 * Runs the account and asset repositories against a test database and checks which rows and
 * columns their calls change. The account tests share a fixture; the asset test builds its own
 * database and row helper. Each test seeds rows through the helper or the repository, makes its
 * calls, then reads back through the repository or counts rows with SQL.
 */
#include "repo/accounts.h"

#include <gtest/gtest.h>

#include "repo/assets.h"
#include "support/ledger_rows.h"
#include "support/test_db.h"

namespace fernbook {
namespace {

using testing::LedgerRows;
using testing::TestDb;
using testing::TxSpec;

// Members are built in declaration order, so db has to stay first: rows and accounts are
// constructed from it, and profile is created through rows. GoogleTest builds a new fixture for
// each test, so no rows carry over.
class AccountsRepo : public ::testing::Test {
 protected:
  TestDb db;
  LedgerRows rows{*db};
  std::string profile = rows.profile();
  repo::Accounts accounts{*db};

  // A failed read is recorded without stopping the test, and -1e9 is returned so that the failed
  // result is not dereferenced. No balance expected here comes near that value.
  double balanceOf(const std::string& id) {
    auto a = accounts.get(id);
    EXPECT_TRUE(a.ok()) << a.error().text();
    return a.ok() ? a->Balance : -1e9;
  }
};

TEST_F(AccountsRepo, BalanceIsStartingBalancePlusEveryRowExceptSplitParents) {
  const auto checking = rows.account(profile, "Checking", 1000);
  const auto savings = rows.account(profile, "Savings", 50);
  EXPECT_DOUBLE_EQ(balanceOf(checking), 1000);

  // A split parent of -100 with parts -60 and -40 counts once, through its parts.
  const auto parent = rows.tx({.account = checking, .amount = -100, .kind = "split_parent"});
  rows.tx({.account = checking, .amount = -60, .parent = parent});
  rows.tx({.account = checking, .amount = -40, .parent = parent});
  // 1000 - 60 - 40 = 900; counting the parent as well would give 800.
  EXPECT_DOUBLE_EQ(balanceOf(checking), 900);

  // Adjustments, transfer legs and imported rows count like any other row.
  rows.tx({.account = checking, .amount = 25, .kind = "adjustment"});
  rows.tx({.account = checking, .amount = -200, .transferId = "xfer_1"});
  rows.tx({.account = savings, .amount = 200, .transferId = "xfer_1"});
  rows.tx({.account = checking, .amount = -5, .imported = true});
  // 900 + 25 - 200 - 5 = 720. Savings gets only its own leg of the transfer: 50 + 200 = 250.
  EXPECT_DOUBLE_EQ(balanceOf(checking), 720);
  EXPECT_DOUBLE_EQ(balanceOf(savings), 250);
}

TEST_F(AccountsRepo, ListByProfileKeepsCreationOrderAndArchivedAccounts) {
  const auto first = rows.account(profile, "First");
  const auto second = rows.account(profile, "Second");
  const auto third = rows.account(profile, "Third");
  // The stamps place the third account between the other two, so the expected order matches
  // neither insertion nor name order.
  rows.createdAt("accounts", first, "2024-01-01 10:00:00");
  rows.createdAt("accounts", second, "2024-01-01 10:00:02");
  rows.createdAt("accounts", third, "2024-01-01 10:00:01");
  // Belongs to another profile, so it must not raise the listed size above 3.
  rows.account(rows.profile("Other profile"), "Elsewhere");
  ASSERT_TRUE(accounts.setArchived(second, true).ok());

  auto listed = accounts.listByProfile(profile);
  ASSERT_TRUE(listed.ok()) << listed.error().text();
  ASSERT_EQ(listed->size(), 3u);
  EXPECT_EQ((*listed)[0].ID, first);
  EXPECT_EQ((*listed)[1].ID, third);
  EXPECT_EQ((*listed)[2].ID, second);
  EXPECT_TRUE((*listed)[2].Archived);
}

TEST_F(AccountsRepo, UpdateLeavesProfileAndArchivedFlagAlone) {
  const auto id = rows.account(profile, "Card", 10);
  ASSERT_TRUE(accounts.setArchived(id, true).ok());
  // The profile id and the false archived flag both differ from what is stored, so writing either
  // column would show in the checks below.
  model::Account changed{id, "ws_someone_else", "Visa", "credit_card", "eur", 99, 0, 0, false};
  ASSERT_TRUE(accounts.update(changed).ok());

  auto stored = accounts.get(id);
  ASSERT_TRUE(stored.ok());
  EXPECT_EQ(stored->ProfileId, profile);
  EXPECT_TRUE(stored->Archived);
  EXPECT_EQ(stored->Name, "Visa");
  EXPECT_EQ(stored->Type, "credit_card");
  EXPECT_EQ(stored->Currency, "eur");
  EXPECT_DOUBLE_EQ(stored->Balance, 99);
}

TEST_F(AccountsRepo, DeleteTakesTransactionsAndMappingButNotTheOtherTransferLeg) {
  const auto gone = rows.account(profile, "Gone");
  const auto kept = rows.account(profile, "Kept");
  rows.tx({.account = gone, .amount = -10, .transferId = "xfer_9"});
  rows.tx({.account = kept, .amount = 10, .transferId = "xfer_9"});
  ASSERT_TRUE(db->exec("INSERT INTO import_configs (account_id, col_date, col_description) "
                       "VALUES (?, 1, 2)",
                       {gone})
                  .ok());

  ASSERT_TRUE(accounts.remove(gone).ok());
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM transactions WHERE account_id = ?", {gone}), 0);
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM import_configs"), 0);
  // The row left is the leg in the kept account, which still carries its transfer id.
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM transactions WHERE transfer_id = 'xfer_9'"), 1);
  // Removing an id that has no row succeeds, while reading one gives NotFound.
  EXPECT_TRUE(accounts.remove("a_unknown").ok());
  EXPECT_TRUE(accounts.get(gone).error().holds(apperror::Kind::NotFound));
}

TEST(AssetsRepo, WritesAndListsInCreationOrder) {
  TestDb db;
  LedgerRows rows(*db);
  const auto profile = rows.profile();
  repo::Assets assets(*db);
  const model::Asset flat{"as_1", profile, "Flat", 250000, "eur", 0};
  const model::Asset car{"as_2", profile, "Car", 9000, "usd", 0};
  ASSERT_TRUE(assets.insert(flat).ok());
  ASSERT_TRUE(assets.insert(car).ok());
  // The first asset inserted gets the later second, so insertion order would fail the check below.
  rows.createdAt("assets", "as_1", "2024-01-01 00:00:01");
  rows.createdAt("assets", "as_2", "2024-01-01 00:00:00");

  ASSERT_TRUE(assets.update({"as_1", "ws_ignored", "Flat in town", 260000, "chf", 3}).ok());
  auto listed = assets.listByProfile(profile);
  ASSERT_TRUE(listed.ok());
  ASSERT_EQ(listed->size(), 2u);
  EXPECT_EQ((*listed)[0].ID, "as_2");
  EXPECT_EQ((*listed)[1].Name, "Flat in town");
  EXPECT_EQ((*listed)[1].ProfileId, profile);
  EXPECT_EQ((*listed)[1].SortOrder, 3);
  EXPECT_DOUBLE_EQ((*listed)[1].Value, 260000);

  ASSERT_TRUE(assets.remove("as_2").ok());
  EXPECT_TRUE(assets.get("as_2").error().holds(apperror::Kind::NotFound));
}

}  // namespace
}  // namespace fernbook
