/*
 * Exercises the everyday transaction operations against a test database: creating, editing,
 * reviewing, deleting, adjusting a balance, reading with details and paging. Each test seeds rows
 * directly, calls the service, then reads back through the repository or a plain count, so a
 * result is checked in the table and not only in the returned value. Amounts are signed, and a
 * split parent counts towards the balance while its parts do not. Deletion and adjustment have the
 * most rules, since they reach other rows or depend on them.
 */
#include "service/ledger/transactions/transactions.h"

#include <gtest/gtest.h>

#include "repo/accounts.h"
#include "support/ledger_rows.h"
#include "support/test_db.h"

namespace fernbook {
namespace {

using testing::LedgerRows;
using testing::TestDb;

// The database comes first because the other members are built on it, and the profile comes before
// the accounts that need it. Checking starts at 100, the figure the balance tests build on.
class TransactionsService : public ::testing::Test {
 protected:
  TestDb db;
  LedgerRows rows{*db};
  service::Transactions transactions{*db, {}};
  repo::Transactions repo{*db};
  std::string profile = rows.profile();
  std::string checking = rows.account(profile, "Checking", 100);
  std::string savings = rows.account(profile, "Savings");

  double balance(const std::string& account) { return repo::Accounts(*db).get(account)->Balance; }
  // Counts a failed read of any kind as absent, so it suits checks on rows whose fate is the only
  // question.
  bool exists(const std::string& id) { return repo.get(id).ok(); }
};

// The input is positional: profile, account, date, amount, description, category, party. A row
// entered this way starts out reviewed, unlike an imported one.
TEST_F(TransactionsService, CreateStoresAReviewedRegularRow) {
  auto created = transactions.create(
      {profile, checking, "2024-06-01", -4.5, "Coffee", std::nullopt, "Café Nord"});
  ASSERT_TRUE(created.ok()) << created.error().text();
  EXPECT_EQ(created->ID.rfind("t_", 0), 0u);
  EXPECT_EQ(created->Kind, "regular");
  EXPECT_TRUE(created->Reviewed);
  auto stored = repo.get(created->ID);
  ASSERT_TRUE(stored.ok());
  EXPECT_EQ(stored->Kind, "regular");
  EXPECT_TRUE(stored->Reviewed);
  EXPECT_EQ(stored->Party, "Café Nord");
  EXPECT_FALSE(stored->CategoryId.has_value());
}

// An edit counts as a review, so update sets the flag without a separate call.
TEST_F(TransactionsService, EditingOrMarkingSetsTheReviewFlag) {
  const auto first = rows.tx({.account = checking, .amount = -1, .imported = true});
  const auto second = rows.tx({.account = checking, .amount = -2, .imported = true});
  const auto third = rows.tx({.account = checking, .amount = -3, .imported = true});
  EXPECT_EQ(*repo.countUnreviewed(checking), 3);

  auto updated =
      transactions.update({first, savings, "2024-07-01", -10, "Moved", std::nullopt, std::nullopt});
  ASSERT_TRUE(updated.ok());
  EXPECT_TRUE(updated->Reviewed);
  EXPECT_EQ(updated->AccountId, savings);
  EXPECT_TRUE(repo.get(first)->Reviewed);
  ASSERT_TRUE(transactions.markReviewed(second).ok());
  EXPECT_TRUE(repo.get(second)->Reviewed);
  // Marking one row must leave its neighbours alone. The third row is also what gives the call for
  // the whole account something to change.
  EXPECT_FALSE(repo.get(third)->Reviewed);
  ASSERT_TRUE(transactions.markAllReviewed(checking).ok());
  // The first row has moved to Savings and the second was already reviewed, so only the third
  // still had to be marked.
  EXPECT_EQ(*repo.countUnreviewed(checking), 0);
}

// The update input has no field for the kind or the transfer, so these must be carried over from
// the stored row. Losing the transfer id would break the pair.
TEST_F(TransactionsService, UpdateKeepsKindTransferAndProfile) {
  const auto leg = rows.tx({.account = checking, .amount = -50, .transferId = "xfer_1"});
  const auto other = rows.tx({.account = savings, .amount = 50, .transferId = "xfer_1"});
  auto updated = transactions.update(
      {leg, checking, "2024-02-02", -60, "Edited leg", std::nullopt, std::nullopt});
  ASSERT_TRUE(updated.ok());
  EXPECT_EQ(updated->TransferId, "xfer_1");
  EXPECT_EQ(updated->ProfileId, profile);
  EXPECT_EQ(updated->Kind, "regular");
  // The legs may now differ, -60 against 50: an edit does not copy the amount across.
  EXPECT_DOUBLE_EQ(repo.get(other)->Amount, 50);  // the other leg is not touched
}

TEST_F(TransactionsService, DeleteFollowsSplitAndTransferRules) {
  // Either leg of a transfer takes the other with it.
  for (const bool fromSecondLeg : {false, true}) {
    // The transfer id can be used again in the second pass because the first one deleted both
    // legs.
    const auto a = rows.tx({.account = checking, .amount = -5, .transferId = "xfer_pair"});
    const auto b = rows.tx({.account = savings, .amount = 5, .transferId = "xfer_pair"});
    ASSERT_TRUE(transactions.remove(fromSecondLeg ? b : a).ok());
    EXPECT_FALSE(exists(a));
    EXPECT_FALSE(exists(b));
  }

  // A split part cannot go alone; its parent takes every part and unlinks their transfers.
  const auto parent = rows.tx({.account = checking, .amount = -30, .kind = "split_parent"});
  const auto plain = rows.tx({.account = checking, .amount = -10, .parent = parent});
  const auto linked =
      rows.tx({.account = checking, .amount = -20, .transferId = "xfer_part", .parent = parent});
  const auto counterpart = rows.tx({.account = savings, .amount = 20, .transferId = "xfer_part"});
  // Removing one part would leave the others short of the parent's amount, so the call is refused
  // and the row stays.
  auto refused = transactions.remove(plain);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().publicMessage(), service::kDeleteSplitPartMessage);
  EXPECT_TRUE(exists(plain));

  ASSERT_TRUE(transactions.remove(parent).ok());
  EXPECT_FALSE(exists(parent));
  EXPECT_FALSE(exists(plain));
  EXPECT_FALSE(exists(linked));
  // The counterpart is a transaction of its own in Savings. It survives as an ordinary row and
  // loses its transfer id, which would otherwise point to a deleted leg.
  ASSERT_TRUE(exists(counterpart));
  EXPECT_FALSE(repo.get(counterpart)->TransferId.has_value());

  // An ordinary row goes alone; an unknown id fails and writes nothing.
  const auto single = rows.tx({.account = checking, .amount = -1});
  // Counted after the single row is added, so the same figure serves the failed delete (no change)
  // and the successful one (one fewer).
  const int64_t before = db.count("SELECT COUNT(*) FROM transactions");
  auto unknown = transactions.remove("t_missing");
  ASSERT_FALSE(unknown.ok());
  EXPECT_TRUE(unknown.error().holds(apperror::Kind::NotFound));
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM transactions"), before);
  ASSERT_TRUE(transactions.remove(single).ok());
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM transactions"), before - 1);
}

TEST_F(TransactionsService, AFailingDeleteRollsBackEveryStep) {
  const auto parent = rows.tx({.account = checking, .amount = -20, .kind = "split_parent"});
  rows.tx({.account = checking, .amount = -20, .transferId = "xfer_part", .parent = parent});
  const auto counterpart = rows.tx({.account = savings, .amount = 20, .transferId = "xfer_part"});
  // The trigger refuses only the deletion of the split parent. Work on the part and its
  // counterpart can therefore go ahead first and has to be undone when the parent fails.
  ASSERT_TRUE(db->exec("CREATE TRIGGER keep_parents BEFORE DELETE ON transactions "
                       "WHEN OLD.kind = 'split_parent' BEGIN SELECT RAISE(ABORT, 'refused'); END")
                  .ok());
  ASSERT_FALSE(transactions.remove(parent).ok());
  EXPECT_EQ(repo.get(counterpart)->TransferId, "xfer_part");  // the unlink was undone
}

// An adjustment is the wanted balance minus the balance at the end of its date, counting rows of
// that same day. On 2024-03-05 that balance is 100 - 20 - 30 = 50, so asking for 50 stores an
// adjustment of 0.
TEST_F(TransactionsService, BalanceAdjustmentSetsTheBalanceAsOfADate) {
  // 100 start; -20 on 1 March; a split parent of -30 on 5 March with parts -10 and -20;
  // +500 on 1 April.
  rows.tx({.account = checking, .amount = -20, .date = "2024-03-01"});
  const auto parent =
      rows.tx({.account = checking, .amount = -30, .date = "2024-03-05", .kind = "split_parent"});
  rows.tx({.account = checking, .amount = -10, .date = "2024-03-05", .parent = parent});
  rows.tx({.account = checking, .amount = -20, .date = "2024-03-05", .parent = parent});
  rows.tx({.account = checking, .amount = 500, .date = "2024-04-01"});
  // 100 - 20 - 30 + 500 gives 550: the parent counts and its two parts do not, or the total would
  // be 520.
  EXPECT_DOUBLE_EQ(balance(checking), 550);

  struct Case {
    const char* date;
    double newBalance;
    double amount;
  };
  // Each case stacks on the previous adjustments (they are rows of the account too).
  const Case cases[] = {
      {"2024-03-05", 50, 0},      // the balance that day already: an adjustment of 0
      {"2024-03-04", 100, 20},    // 100 - 20 = 80 that day
      {"2024-02-01", 90, -10},    // before any row: only the starting balance
      {"2024-12-31", 1000, 440},  // everything counts: 550 + 0 + 20 - 10 = 560
  };
  // The order of the cases matters because every adjustment stays in the ledger. If 2024-02-01 ran
  // before 2024-03-04, its -10 would lower that day's balance from 80 to 70 and the adjustment
  // would be 30 instead of 20.
  for (const auto& c : cases) {
    auto adj = transactions.createBalanceAdjustment({profile, checking, c.date, c.newBalance, ""});
    ASSERT_TRUE(adj.ok()) << adj.error().text();
    EXPECT_DOUBLE_EQ(adj->Amount, c.amount) << c.date;
    EXPECT_EQ(adj->Kind, "adjustment");
    EXPECT_EQ(adj->Description, "");
    auto stored = repo.get(adj->ID);
    ASSERT_TRUE(stored.ok());
    EXPECT_EQ(stored->Kind, "adjustment");
    EXPECT_TRUE(stored->Reviewed);
    EXPECT_FALSE(stored->CategoryId.has_value());
  }
  // The last adjustment is dated after all other rows, so its target of 1000 is also the current
  // balance.
  EXPECT_DOUBLE_EQ(balance(checking), 1000);
  EXPECT_FALSE(
      transactions.createBalanceAdjustment({profile, "a_missing", "2024-01-01", 1, ""}).ok());
}

// The legs differ in amount (-40 and 36.5) and in category, so each field shows which leg it was
// read from.
TEST_F(TransactionsService, GetNamesAccountCategoryAndCounterpart) {
  const auto food = rows.category(profile, "Food", std::nullopt, "#7aa89a");
  const auto fuel = rows.category(profile, "Fuel");
  const auto leg =
      rows.tx({.account = checking, .amount = -40, .category = food, .transferId = "xfer_1"});
  rows.tx({.account = savings, .amount = 36.5, .category = fuel, .transferId = "xfer_1"});

  auto meta = transactions.get(leg);
  ASSERT_TRUE(meta.ok());
  EXPECT_EQ(meta->Transaction.ID, leg);
  EXPECT_EQ(meta->AccountName, "Checking");
  EXPECT_EQ(meta->CategoryName, "Food");
  EXPECT_EQ(meta->CategoryColor, "#7aa89a");
  EXPECT_EQ(meta->TransferAccountId, savings);
  EXPECT_EQ(meta->TransferAccountName, "Savings");
  EXPECT_DOUBLE_EQ(meta->TransferAmount, 36.5);
  EXPECT_EQ(meta->TransferCategoryId, fuel);
  EXPECT_TRUE(meta->Splits.empty());

  // The counterpart went with its account: the leg still reads, without transfer details.
  ASSERT_TRUE(repo::Accounts(*db).remove(savings).ok());
  // A transfer id with no other leg is not an error: the transfer fields keep their empty values
  // and the read succeeds.
  auto alone = transactions.get(leg);
  ASSERT_TRUE(alone.ok());
  EXPECT_EQ(alone->TransferAccountId, "");
  EXPECT_EQ(alone->TransferAccountName, "");
  EXPECT_DOUBLE_EQ(alone->TransferAmount, 0);
  EXPECT_FALSE(alone->TransferCategoryId.has_value());

  EXPECT_TRUE(transactions.get("t_missing").error().holds(apperror::Kind::NotFound));
}

TEST_F(TransactionsService, ListByAccountPagesWithADefaultOf200) {
  // The index runs from 0 to 204, which makes 103 even rows and 102 odd ones, five more than a
  // default page holds.
  for (int i = 0; i < 205; ++i) {
    rows.tx({.account = checking, .amount = -1, .description = i % 2 ? "odd" : "even"});
  }
  EXPECT_EQ(transactions.listByAccount(checking, "", 0, 0)->size(), 200u);
  // A negative limit is treated like 0 and gives the default page, not an error or an unlimited
  // list.
  EXPECT_EQ(transactions.listByAccount(checking, "", -5, 0)->size(), 200u);
  // Skipping 200 of 205 rows leaves 5, fewer than the limit of 10, so the last page is simply
  // short.
  EXPECT_EQ(transactions.listByAccount(checking, "", 10, 200)->size(), 5u);
  // The search ignores case and surrounding spaces, so " ODD " finds all 102 odd rows, and the
  // limit of 500 does not cut them.
  EXPECT_EQ(transactions.listByAccount(checking, " ODD ", 500, 0)->size(), 102u);
}

TEST_F(TransactionsService, AProfileOrAccountThatDoesNotExistFailsAndLeavesNothing) {
  // Each call has exactly one unknown id, first the profile and then the account, so neither
  // failure can hide the other.
  EXPECT_FALSE(transactions.create({"ws_missing", checking, "2024-01-01", -1, "", {}, {}}).ok());
  EXPECT_FALSE(transactions.create({profile, "a_missing", "2024-01-01", -1, "", {}, {}}).ok());
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM transactions"), 0);
}

}  // namespace
}  // namespace fernbook
