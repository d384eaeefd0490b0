// The split operations of `Transactions`, with the ledger's invariants checked after every
// write and a dump of the table proving that failures leave nothing behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "repo/accounts.h"
#include "service/ledger/transactions/transactions.h"
#include "support/ledger_invariants.h"
#include "support/ledger_rows.h"
#include "support/test_db.h"

namespace fernbook {
namespace {

using service::SplitPart;
using testing::dumpTransactions;
using testing::expectSoundLedger;
using testing::LedgerRows;
using testing::TestDb;

// Members are initialised in the order they are declared, so db must stay first: the helpers and
// services are built on it. The profile must also precede the accounts and categories, whose
// initialisers pass it on.
class Splits : public ::testing::Test {
 protected:
  TestDb db;
  LedgerRows rows{*db};
  service::Transactions transactions{*db, {}};
  repo::Transactions repo{*db};
  std::string profile = rows.profile();
  std::string checking = rows.account(profile, "Checking", 500);
  std::string savings = rows.account(profile, "Savings");
  std::string food = rows.category(profile, "Food");
  std::string home = rows.category(profile, "Home");

  std::vector<model::Transaction> parts(const std::string& parent) {
    return *repo.listChildren(parent);
  }
  // Reads the account afresh on each call, so a value taken before an operation can be compared
  // with one taken after it.
  double balance() { return repo::Accounts(*db).get(checking)->Balance; }
  // The row has a category, a party and a description, and it is imported and so unreviewed. A
  // test can therefore see which of these a split clears, keeps or sets.
  std::string shop(double amount = -100) {
    return rows.tx({.account = checking,
                    .amount = amount,
                    .date = "2024-04-02",
                    .description = "Market run",
                    .category = food,
                    .party = "Market",
                    .imported = true});
  }
};

TEST_F(Splits, PartsMustBeTwoOrMoreAndAddUpWithinHalfACent) {
  struct Case {
    double amount;
    std::vector<double> parts;
    const char* refusal;  // nothing when the split is accepted
  };
  // A null refusal marks a case that must succeed; otherwise the text must equal the public
  // message of the error. The list -10 into a single -10 adds up exactly, so only the number of
  // parts can refuse it.
  const Case cases[] = {
      {-100, {-60, -39.996}, nullptr},
      {-100, {-60, -39.99}, service::kSplitSumMessage},
      {-100, {-60, -40.004}, nullptr},
      {-100, {-60, -40.01}, service::kSplitSumMessage},
      // A difference of exactly 0.005 is accepted, even where binary rounding lands above it.
      {-0.3, {-0.1, -0.205}, nullptr},
      {-0.3, {-0.1, -0.2051}, service::kSplitSumMessage},
      {1, {0.995, 0}, nullptr},
      // Parts of either sign or zero, and any number of them.
      {-10, {5, -15}, nullptr},
      {-10, {-2.5, -2.5, -2.5, -2.5}, nullptr},
      {-10, {-10}, service::kSplitTooFewPartsMessage},
      {-10, {}, service::kSplitTooFewPartsMessage},
  };
  for (const auto& c : cases) {
    const auto id = shop(c.amount);
    std::vector<SplitPart> input;
    for (double amount : c.parts) {
      input.push_back({amount, std::nullopt, "part"});
    }
    // Taken after the parent is inserted, so a refused split must leave that row, and those of the
    // earlier cases, exactly as they were.
    const auto before = dumpTransactions(*db);
    auto split = transactions.splitTransaction({id, input});
    if (c.refusal == nullptr) {
      EXPECT_TRUE(split.ok()) << c.amount << " into " << c.parts.size()
                              << " parts: " << split.error().text();
      EXPECT_EQ(parts(id).size(), c.parts.size());
    } else {
      ASSERT_FALSE(split.ok()) << c.amount;
      EXPECT_EQ(split.error().publicMessage(), c.refusal) << c.amount;
      EXPECT_EQ(dumpTransactions(*db), before);
    }
    // Runs after refusals as well as successes, and over the rows piled up by all cases so far,
    // because they share one database.
    expectSoundLedger(*db);
  }
}

// The three parts add up to -100 and cover three kinds of text. A real description is stored as
// given, a blank one (" \t") falls back to the parent's "Market run", and "  padded text  " keeps
// its spaces, so blankness is tested without trimming what is stored.
TEST_F(Splits, SplittingKeepsTheParentAndWritesPartsFromIt) {
  const auto id = shop();
  const double balanceBefore = balance();
  ASSERT_TRUE(transactions
                  .splitTransaction({id,
                                     {{-70, food, "Groceries"},
                                      {-20, home, " \t"},
                                      {-10, std::nullopt, "  padded text  "}}})
                  .ok());
  const auto parent = *repo.get(id);
  EXPECT_EQ(parent.Kind, "split_parent");
  // The category moves to the parts: the parent had Food before the split and must have none
  // afterwards.
  EXPECT_FALSE(parent.CategoryId.has_value());
  EXPECT_TRUE(parent.Reviewed);  // even though it was an unreviewed import
  EXPECT_DOUBLE_EQ(parent.Amount, -100);
  EXPECT_EQ(parent.Description, "Market run");
  EXPECT_EQ(parent.Party, "Market");

  const auto written = parts(id);
  ASSERT_EQ(written.size(), 3u);
  // This list and the categories below are parallel: the same index describes the same part. The
  // descriptions must also stay distinct, since they are what identifies a part.
  const std::vector<std::string> descriptions = {"Groceries", "Market run", "  padded text  "};
  const std::vector<std::optional<std::string>> categories = {food, home, std::nullopt};
  for (size_t i = 0; i < written.size(); ++i) {
    const auto& part = written[i];
    // rfind with position 0 can match only at the start, so this is a prefix check on the id.
    EXPECT_EQ(part.ID.rfind("t_", 0), 0u);
    EXPECT_EQ(part.ParentTransactionId, id);
    EXPECT_EQ(part.ProfileId, profile);
    EXPECT_EQ(part.AccountId, checking);
    EXPECT_EQ(part.Date, "2024-04-02");
    EXPECT_EQ(part.Kind, "regular");
    // The party stays on the parent alone and is not copied to the parts.
    EXPECT_FALSE(part.Party.has_value());
    EXPECT_FALSE(part.TransferId.has_value());
    EXPECT_TRUE(part.Reviewed);
    // Written within one second, the parts are told apart by content rather than order.
    const auto at = std::find(descriptions.begin(), descriptions.end(), part.Description);
    ASSERT_NE(at, descriptions.end()) << part.Description;
    // The position of the description picks the expected category, so "Market run" at index 1 must
    // carry Home.
    EXPECT_EQ(part.CategoryId, categories[static_cast<size_t>(at - descriptions.begin())]);
  }
  // The amount may count only once. If the parts were added on top of the parent, the balance
  // would fall by a further 100.
  EXPECT_DOUBLE_EQ(balance(), balanceBefore);
  expectSoundLedger(*db);
}

// Covers the four kinds of row that cannot be split: a transfer leg, an adjustment, a split parent
// and a split part.
TEST_F(Splits, OnlyAStandaloneRegularTransactionCanBeSplit) {
  const auto parent = rows.tx({.account = checking, .amount = -2, .kind = "split_parent"});
  const auto part = rows.tx({.account = checking, .amount = -1, .parent = parent});
  rows.tx({.account = checking, .amount = -1, .parent = parent});
  const std::string refused[] = {
      rows.tx({.account = checking, .amount = -2, .transferId = "xfer_1"}),
      rows.tx({.account = checking, .amount = -2, .kind = "adjustment"}),
      parent,
      part,
  };
  // The second leg completes the pair for xfer_1. It goes in before the dump, so it is part of the
  // state that must not change.
  rows.tx({.account = savings, .amount = 2, .transferId = "xfer_1"});
  const auto before = dumpTransactions(*db);
  for (const auto& id : refused) {
    // The two parts of -1 fit the rows of -2 but not the split part, whose amount is -1. That row
    // would fail the sum check too, so the expected message shows that the standalone rule is
    // reported first.
    auto split = transactions.splitTransaction({id, {{-1, std::nullopt, ""}, {-1, {}, ""}}});
    ASSERT_FALSE(split.ok());
    EXPECT_EQ(split.error().publicMessage(), service::kSplitNeedsStandaloneMessage) << id;
  }
  // The empty list breaks the minimum of two parts as well, yet the error must be NotFound: an
  // unknown id is reported ahead of bad parts.
  EXPECT_TRUE(
      transactions.splitTransaction({"t_missing", {}}).error().holds(apperror::Kind::NotFound));
  EXPECT_EQ(dumpTransactions(*db), before);
}

// An update takes the account and date from the parent's stored row, not from the parts it
// replaces. Here the parent moves to Savings and 2024-05-05 after the first split, and the three
// new parts must show both.
TEST_F(Splits, UpdateSplitRewritesThePartsFromTheParentAsItIsNow) {
  const auto id = shop();
  ASSERT_TRUE(transactions.splitTransaction({id, {{-50, food, "a"}, {-50, home, "b"}}}).ok());
  const auto oldParts = parts(id);
  // The parent row was edited since: new parts follow its account and date.
  auto parent = *repo.get(id);
  parent.AccountId = savings;
  parent.Date = "2024-05-05";
  // Writing through the repository changes the parent row alone, so the old parts still carry the
  // former account and date when the update runs.
  ASSERT_TRUE(repo.update(parent).ok());

  ASSERT_TRUE(
      transactions.updateSplit({id, {{-30, food, "x"}, {-30, std::nullopt, ""}, {-40, home, "z"}}})
          .ok());
  const auto newParts = parts(id);
  ASSERT_EQ(newParts.size(), 3u);
  for (const auto& part : newParts) {
    EXPECT_EQ(part.AccountId, savings);
    EXPECT_EQ(part.Date, "2024-05-05");
  }
  // The old ids must be gone, so parts are replaced rather than edited in place. A part id held
  // from before an update no longer resolves.
  for (const auto& old : oldParts) {
    EXPECT_FALSE(repo.get(old.ID).ok());
  }
  expectSoundLedger(*db);

  // The parts check applies to updates too.
  const auto before = dumpTransactions(*db);
  // One part of -100 matches the parent exactly, which leaves the count as the only reason to
  // refuse.
  EXPECT_EQ(transactions.updateSplit({id, {{-100, food, ""}}}).error().publicMessage(),
            service::kSplitTooFewPartsMessage);
  // Two parts pass the count, but -50 and -49 make -99 against -100, so this reaches the sum
  // check.
  EXPECT_EQ(
      transactions.updateSplit({id, {{-50, food, ""}, {-49, food, ""}}}).error().publicMessage(),
      service::kSplitSumMessage);
  EXPECT_EQ(dumpTransactions(*db), before);
}

TEST_F(Splits, UpdateSplitRefusesRegularRowsAndLinkedParts) {
  const auto regular = shop();
  const auto before = dumpTransactions(*db);
  // The parts would be valid for the -100 row, so the refusal can come only from the row not being
  // a split.
  auto notSplit = transactions.updateSplit({regular, {{-50, {}, ""}, {-50, {}, ""}}});
  ASSERT_FALSE(notSplit.ok());
  EXPECT_EQ(notSplit.error().publicMessage(), "transaction " + regular + " is not a split");
  EXPECT_EQ(dumpTransactions(*db), before);

  // The split is written row by row to get a part that is already a transfer leg. The amounts
  // still agree: -10 and -20 make -30.
  const auto parent = rows.tx({.account = checking, .amount = -30, .kind = "split_parent"});
  rows.tx({.account = checking, .amount = -10, .parent = parent});
  rows.tx({.account = checking, .amount = -20, .transferId = "xfer_part", .parent = parent});
  rows.tx({.account = savings, .amount = 20, .transferId = "xfer_part"});
  const auto linked = dumpTransactions(*db);
  // Two parts of -15 satisfy both the count and the sum, which isolates the linked part as the
  // reason. Replacing the parts would delete a leg whose counterpart in Savings still names the
  // transfer.
  auto refused = transactions.updateSplit({parent, {{-15, {}, ""}, {-15, {}, ""}}});
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().publicMessage(), service::kSplitHasTransferPartMessage);
  EXPECT_EQ(dumpTransactions(*db), linked);
}

// Runs twice, once naming the parent and once naming a part, and expects the same result from
// both.
TEST_F(Splits, UnsplitFromThePartOrTheParentRestoresARegularTransaction) {
  for (const bool fromPart : {false, true}) {
    const auto id = shop();
    ASSERT_TRUE(transactions.splitTransaction({id, {{-80, food, "a"}, {-20, home, "b"}}}).ok());
    // A part linked as a transfer leaves its counterpart behind, standalone.
    const auto linkedPart = parts(id)[0].ID;
    const auto counterpart = rows.tx({.account = savings, .amount = 80});
    ASSERT_TRUE(transactions.linkTransfer({linkedPart, counterpart}).ok());
    // Splitting marked the parent as reviewed. Clearing the flag directly in the table lets the
    // later check tell a flag that is kept from one that unsplit sets again.
    ASSERT_TRUE(db->exec("UPDATE transactions SET reviewed = 0 WHERE id = ?", {id}).ok());
    const int64_t uncategorizedBefore = *repo.countUncategorized(checking);

    // The part named here is index 1, while the linked one is index 0, so the transfer must be
    // undone even when the call names a different part.
    ASSERT_TRUE(transactions.unsplit(fromPart ? parts(id)[1].ID : id).ok());
    const auto restored = *repo.get(id);
    EXPECT_EQ(restored.Kind, "regular");
    // The category the row had before the split is not brought back: the split cleared it, and
    // unsplit leaves it empty.
    EXPECT_FALSE(restored.CategoryId.has_value());
    EXPECT_DOUBLE_EQ(restored.Amount, -100);
    EXPECT_EQ(restored.Description, "Market run");
    EXPECT_EQ(restored.Party, "Market");
    EXPECT_FALSE(restored.Reviewed);  // kept as it was
    EXPECT_TRUE(parts(id).empty());
    EXPECT_FALSE(repo.get(counterpart)->TransferId.has_value());
    // The restored row is regular and has no category, so it adds one to the count for Checking.
    // The counterpart belongs to Savings and does not enter it.
    EXPECT_EQ(*repo.countUncategorized(checking), uncategorizedBefore + 1);
    expectSoundLedger(*db);
  }

  const auto regular = shop();
  const auto before = dumpTransactions(*db);
  auto refused = transactions.unsplit(regular);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().publicMessage(), "transaction " + regular + " is not a split");
  EXPECT_EQ(dumpTransactions(*db), before);
}

TEST_F(Splits, AFailedOperationLeavesTheLedgerAsItWas) {
  // Each failing case gets a transaction of its own: one not yet split, one split, and one split
  // with a linked part.
  const auto plain = shop();
  const auto split = shop();
  ASSERT_TRUE(transactions.splitTransaction({split, {{-60, food, ""}, {-40, home, ""}}}).ok());
  const auto linkedSplit = shop(-30);
  ASSERT_TRUE(
      transactions.splitTransaction({linkedSplit, {{-10, food, ""}, {-20, home, ""}}}).ok());
  const auto counterpart = rows.tx({.account = savings, .amount = 10});
  ASSERT_TRUE(transactions.linkTransfer({parts(linkedSplit)[0].ID, counterpart}).ok());

  // Each case gives a label, optional SQL that makes a step fail, and the operation to run. The
  // first two need no SQL because their input holds an unknown category. The third uses a trigger
  // that refuses a change of kind, the step that would turn the parent back into a regular row.
  const testing::FailingOperation cases[] = {
      {"SplitTransaction fails on its second part", nullptr,
       [&] {
         // The parts add up to -100 and the first is valid, so the split passes the parts check
         // and fails only on the category of the second.
         return transactions.splitTransaction(
             {plain, {{-50, food, ""}, {-50, std::string("c_missing"), ""}}});
       }},
      {"UpdateSplit fails after deleting the old parts", nullptr,
       [&] {
         // The split already has parts, so a failure here must also bring the deleted ones back.
         return transactions.updateSplit(
             {split, {{-50, food, ""}, {-50, std::string("c_missing"), ""}}});
       }},
      {"Unsplit fails after unlinking and deleting the parts",
       "CREATE TRIGGER fault BEFORE UPDATE OF kind ON transactions "
       "BEGIN SELECT RAISE(ABORT, 'refused'); END",
       [&] { return transactions.unsplit(linkedSplit); }},
  };
  testing::expectFailuresLeaveNoTrace(*db, cases);
  expectSoundLedger(*db);
}

}  // namespace
}  // namespace fernbook
