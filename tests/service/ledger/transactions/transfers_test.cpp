// The transfer operations of `Transactions`, with the ledger's invariants checked after every
// write and a dump of the table proving that failures leave nothing behind.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "service/ledger/transactions/transactions.h"
#include "support/ledger_invariants.h"
#include "support/ledger_rows.h"
#include "support/test_db.h"

namespace fernbook {
namespace {

using testing::dumpTransactions;
using testing::expectSoundLedger;
using testing::LedgerRows;
using testing::TestDb;

// Each test gets its own database with one profile, three accounts and two categories. The members
// are initialised in the order they are declared, so `db` must stay first, and `profile` must come
// before the accounts and categories that are created under it.
class Transfers : public ::testing::Test {
 protected:
  TestDb db;
  LedgerRows rows{*db};
  service::Transactions transactions{*db, {}};
  repo::Transactions repo{*db};
  std::string profile = rows.profile();
  // The two accounts differ in currency, so a sound transfer between them may carry amounts that
  // do not cancel out, such as -100 and 108.5.
  std::string checking = rows.account(profile, "Checking", 0, "eur");
  std::string savings = rows.account(profile, "Savings", 0, "usd");
  std::string card = rows.account(profile, "Card");
  std::string food = rows.category(profile, "Food");
  std::string fuel = rows.category(profile, "Fuel");

  // Reads through the repository and not through the service under test, so the expectations rest
  // on the stored rows.
  std::vector<model::Transaction> legs(const std::string& transferId) {
    return *repo.listByTransferId(transferId);
  }
  // The bounds lie below and above every real date, so the range leaves out no row because of its
  // date.
  std::vector<model::Transaction> rowsOf(const std::string& account) {
    return *repo.listByAccountInRange(account, "0000-00-00", "9999-99-99");
  }
  // Any failed read counts as absence, not only a missing row.
  bool exists(const std::string& id) { return repo.get(id).ok(); }
  // The id of the single transfer of the ledger.
  std::string onlyTransferId() {
    // DISTINCT folds the two legs into one result row. Only the first row is read, so this is
    // meaningful only while the ledger holds a single transfer; with none it gives an empty
    // string.
    auto row = db->queryRow(
        "SELECT DISTINCT transfer_id FROM transactions "
        "WHERE transfer_id IS NOT NULL");
    return row ? row->text(0) : std::string();
  }
  // Passes both amounts on unchanged, so the caller supplies the minus sign of the from amount.
  // The id is looked up in the table afterwards, which is why the ledger must hold no other
  // transfer when this is called. A refused create is recorded as a failure, but the test runs on.
  std::string createTransfer(double fromAmount, double toAmount,
                             const std::optional<std::string>& category) {
    EXPECT_TRUE(transactions
                    .createTransfer({profile, checking, savings, "2024-05-01", fromAmount, toAmount,
                                     "Top up", category})
                    .ok());
    return onlyTransferId();
  }
  // Picks a leg by account because the order in which the two legs are listed is not something the
  // tests rely on. Without a match it records a failure and returns an empty transaction, so the
  // caller's further checks still run.
  static model::Transaction legIn(const std::vector<model::Transaction>& list,
                                  const std::string& account) {
    for (const auto& t : list) {
      if (t.AccountId == account) {
        return t;
      }
    }
    ADD_FAILURE() << "no leg in " << account;
    return {};
  }
};

// Creating takes signed amounts: -100 and 108.5 are stored exactly so, and neither is derived from
// the other.
TEST_F(Transfers, CreateStoresBothAmountsAsGivenAndTheCategoryOnTheFromLegOnly) {
  const auto id = createTransfer(-100, 108.5, food);
  // `rfind` with position 0 can match only at the very start, so a result of 0 means that the id
  // begins with the prefix.
  EXPECT_EQ(id.rfind("xfer_", 0), 0u);
  const auto both = legs(id);
  ASSERT_EQ(both.size(), 2u);
  const auto from = legIn(both, checking);
  const auto to = legIn(both, savings);
  EXPECT_DOUBLE_EQ(from.Amount, -100);
  EXPECT_DOUBLE_EQ(to.Amount, 108.5);
  EXPECT_EQ(from.CategoryId, food);
  EXPECT_FALSE(to.CategoryId.has_value());
  // What the legs share: both get the one date and description, have no party, and count as
  // reviewed from the start.
  for (const auto& leg : both) {
    EXPECT_EQ(leg.ID.rfind("t_", 0), 0u);
    EXPECT_EQ(leg.ProfileId, profile);
    EXPECT_EQ(leg.Date, "2024-05-01");
    EXPECT_EQ(leg.Description, "Top up");
    EXPECT_FALSE(leg.Party.has_value());
    EXPECT_EQ(leg.Kind, "regular");
    EXPECT_TRUE(leg.Reviewed);
    EXPECT_FALSE(leg.ParentTransactionId.has_value());
  }
  expectSoundLedger(*db);
}

// Updating takes the from amount without a sign: 50 is stored as -50. Which row becomes the from
// leg is decided by the sign it had before, not by the account it was in.
TEST_F(Transfers, UpdateNegatesTheFromAmountOnTheLegThatWasNegative) {
  struct Case {
    const char* name;
    std::string from;
    std::string to;
  };
  // In the swapped case the row that held -100 in checking moves to savings with -50, while the
  // +100 row moves to checking with 55. Matching legs by account would exchange the two rows
  // there, and would find no from leg in the third case.
  const Case cases[] = {{"same direction", checking, savings},
                        {"accounts swapped", savings, checking},
                        {"moved to a third account", card, checking}};
  for (const auto& c : cases) {
    // The case name serves as the transfer id, which ties the two rows of a round together and
    // keeps the rounds apart.
    const auto outgoing = rows.tx({.account = checking,
                                   .amount = -100,
                                   .category = fuel,
                                   .party = "Kept",
                                   .transferId = c.name,
                                   .imported = true});
    const auto incoming = rows.tx({.account = savings, .amount = 100, .transferId = c.name});
    ASSERT_TRUE(
        transactions.updateTransfer({c.name, c.from, c.to, "2024-06-02", 50, 55, "Edited", food})
            .ok())
        << c.name;
    // Read back by row id, since the point is which of the two existing rows took which side.
    const auto out = *repo.get(outgoing);
    const auto in = *repo.get(incoming);
    EXPECT_EQ(out.AccountId, c.from) << c.name;
    EXPECT_DOUBLE_EQ(out.Amount, -50) << c.name;
    EXPECT_EQ(out.CategoryId, food) << c.name;
    EXPECT_EQ(in.AccountId, c.to) << c.name;
    EXPECT_DOUBLE_EQ(in.Amount, 55) << c.name;
    EXPECT_FALSE(in.CategoryId.has_value()) << c.name;
    for (const auto& leg : {out, in}) {
      EXPECT_EQ(leg.Date, "2024-06-02");
      EXPECT_EQ(leg.Description, "Edited");
      EXPECT_EQ(leg.TransferId, c.name);
    }
    // Party and review flag stay as they were.
    EXPECT_EQ(out.Party, "Kept");
    // The row was added as imported and so is not yet reviewed; an edit must not mark it as
    // reviewed.
    EXPECT_FALSE(out.Reviewed);
    expectSoundLedger(*db);
    // Deleting one leg takes its ordinary counterpart along, so the next round starts without rows
    // from this one.
    ASSERT_TRUE(transactions.remove(outgoing).ok());
  }
}

TEST_F(Transfers, UpdateKeepsOneLegOnEachSideWhenTheSignsDoNotTellThemApart) {
  // A transfer of 0 has no negative leg; updating it twice must not put both legs into one
  // account.
  const auto id = createTransfer(0, 0, std::nullopt);
  // The first round starts from the legs as created, the second from the legs as the first update
  // wrote them. A choice of legs that collapses them into one account could show up only on the
  // second pass.
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(
        transactions.updateTransfer({id, checking, savings, "2024-05-01", 0, 0, "Zero", food})
            .ok());
    const auto both = legs(id);
    ASSERT_EQ(both.size(), 2u);
    // Checked before `legIn`, which would return the first match even if both legs sat in the same
    // account.
    EXPECT_NE(both[0].AccountId, both[1].AccountId) << "round " << round;
    EXPECT_EQ(legIn(both, checking).CategoryId, food);
    EXPECT_FALSE(legIn(both, savings).CategoryId.has_value());
  }
  expectSoundLedger(*db);
}

TEST_F(Transfers, UpdateRefusesATransferWithoutExactlyTwoLegs) {
  const auto id = createTransfer(-10, 10, std::nullopt);
  // Removed through the repository because the service's `remove` would delete the other leg as
  // well, leaving no transfer to refuse.
  ASSERT_TRUE(repo.remove(legIn(legs(id), savings).ID).ok());  // as if its account had gone
  const auto before = dumpTransactions(*db);
  auto refused =
      transactions.updateTransfer({id, checking, savings, "2024-01-01", 5, 5, "x", std::nullopt});
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().publicMessage(),
            "transfer " + id + " does not have exactly two transactions");
  // The leg that remains must not have been rewritten before the count of legs was found to be
  // wrong.
  EXPECT_EQ(dumpTransactions(*db), before);
}

TEST_F(Transfers, ConvertToTransferReplacesTheTransactionByNewLegs) {
  const auto old = rows.tx({.account = checking,
                            .amount = -40,
                            .description = "Cash",
                            .category = fuel,
                            .party = "ATM",
                            .imported = true});
  // As with an update, the from amount is given without a sign: 40 is stored as -40 in checking,
  // and 42.5 goes to savings as it is.
  ASSERT_TRUE(transactions
                  .convertToTransfer(
                      {old, profile, checking, savings, "2024-07-01", 40, 42.5, "To savings", food})
                  .ok());
  EXPECT_FALSE(exists(old));
  const auto both = legs(onlyTransferId());
  ASSERT_EQ(both.size(), 2u);
  const auto from = legIn(both, checking);
  const auto to = legIn(both, savings);
  EXPECT_DOUBLE_EQ(from.Amount, -40);
  EXPECT_DOUBLE_EQ(to.Amount, 42.5);
  EXPECT_EQ(from.CategoryId, food);
  EXPECT_FALSE(to.CategoryId.has_value());
  // The legs are new rows and not edits of the old one: they have ids of their own, the party
  // "ATM" is not carried over, and they are reviewed although the replaced row was an unreviewed
  // import.
  for (const auto& leg : both) {
    EXPECT_NE(leg.ID, old);
    EXPECT_FALSE(leg.Party.has_value());
    EXPECT_TRUE(leg.Reviewed);
  }
  expectSoundLedger(*db);
}

TEST_F(Transfers, ConvertToTransferRemovesTheOldTransactionAsDeleteWould) {
  // A split parent goes with its parts; a part's transfer counterpart stays, unlinked.
  const auto parent = rows.tx({.account = checking, .amount = -30, .kind = "split_parent"});
  rows.tx({.account = checking, .amount = -10, .parent = parent});
  rows.tx({.account = checking, .amount = -20, .transferId = "xfer_part", .parent = parent});
  const auto counterpart = rows.tx({.account = card, .amount = 20, .transferId = "xfer_part"});
  ASSERT_TRUE(transactions
                  .convertToTransfer({parent, profile, checking, savings, "2024-07-01", 30, 30,
                                      "Whole", std::nullopt})
                  .ok());
  // One row of -30 in checking is the new from leg. Had the parent or either part survived, there
  // would be more rows.
  EXPECT_TRUE(rowsOf(checking).size() == 1 && rowsOf(checking)[0].Amount == -30);
  // With the part gone its counterpart has nothing to pair with, so the row stays but loses its
  // transfer id.
  EXPECT_FALSE(repo.get(counterpart)->TransferId.has_value());
  expectSoundLedger(*db);

  // A leg whose counterpart went with its account is a standalone row, and is replaced.
  const auto lone = rows.tx({.account = card, .amount = -4, .transferId = "xfer_lone"});
  ASSERT_TRUE(transactions
                  .convertToTransfer(
                      {lone, profile, card, checking, "2024-07-02", 4, 4, "New", std::nullopt})
                  .ok());
  EXPECT_FALSE(exists(lone));
  expectSoundLedger(*db);

  // A single split part is refused and nothing changes.
  const auto split = rows.tx({.account = card, .amount = -3, .kind = "split_parent"});
  // The parts are -1 and -2 of a split of -3. Replacing only the first would leave a parent that
  // no longer matches the sum of its parts.
  const auto part = rows.tx({.account = card, .amount = -1, .parent = split});
  rows.tx({.account = card, .amount = -2, .parent = split});
  const auto before = dumpTransactions(*db);
  auto refused = transactions.convertToTransfer(
      {part, profile, card, checking, "2024-07-03", 1, 1, "", std::nullopt});
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().publicMessage(), service::kDeleteSplitPartMessage);
  EXPECT_EQ(dumpTransactions(*db), before);
}

TEST_F(Transfers, ConvertToTransferRefusesALegOfATransferAndDeletesNothing) {
  // Either leg: replacing it would delete the other one. A leg that is a split part is refused
  // as a part.
  const auto from = rows.tx({.account = checking, .amount = -5, .transferId = "xfer_old"});
  const auto to = rows.tx({.account = savings, .amount = 5, .transferId = "xfer_old"});
  const auto split = rows.tx({.account = card, .amount = -9, .kind = "split_parent"});
  rows.tx({.account = card, .amount = -7, .parent = split});
  // This row is both a split part and a transfer leg, so two refusals could apply. The expected
  // message shows that the split rule wins.
  const auto part =
      rows.tx({.account = card, .amount = -2, .transferId = "xfer_part", .parent = split});
  rows.tx({.account = savings, .amount = 2, .transferId = "xfer_part"});
  const auto before = dumpTransactions(*db);
  const std::pair<std::string, std::string> cases[] = {
      {from, "this transaction is already a transfer"},
      {to, "this transaction is already a transfer"},
      {part, service::kDeleteSplitPartMessage},
  };
  // The dump is compared after each attempt, so a change made by one case cannot be blamed on a
  // later one.
  for (const auto& [id, message] : cases) {
    auto refused = transactions.convertToTransfer(
        {id, profile, card, checking, "2024-07-02", 5, 5, "New", std::nullopt});
    ASSERT_FALSE(refused.ok()) << id;
    EXPECT_EQ(refused.error().publicMessage(), message) << id;
    EXPECT_EQ(dumpTransactions(*db), before) << id;
  }
}

TEST_F(Transfers, ConvertTransferToRegularKeepsOrDropsTheOtherLeg) {
  // The round that keeps the other leg leaves two standalone rows, neither of which carries
  // "xfer_c" any more. The second round can therefore use the same id for a fresh pair.
  for (const bool drop : {false, true}) {
    const auto leg =
        rows.tx({.account = checking, .amount = -60, .transferId = "xfer_c", .imported = true});
    const auto other = rows.tx({.account = savings,
                                .amount = 60,
                                .category = fuel,
                                .transferId = "xfer_c",
                                .imported = true});
    ASSERT_TRUE(
        transactions
            .convertTransferToRegular({leg, card, "2024-08-01", 61.5, "Refund", food, "Shop", drop})
            .ok());
    // Every editable field was given a new value, and the account and the sign change too: the leg
    // was -60 in checking and becomes 61.5 in card. The review flag is not part of the input and
    // stays unset.
    const auto mine = *repo.get(leg);
    EXPECT_EQ(mine.AccountId, card);
    EXPECT_EQ(mine.Date, "2024-08-01");
    EXPECT_DOUBLE_EQ(mine.Amount, 61.5);  // signed as given
    EXPECT_EQ(mine.Description, "Refund");
    EXPECT_EQ(mine.CategoryId, food);
    EXPECT_EQ(mine.Party, "Shop");
    EXPECT_FALSE(mine.TransferId.has_value());
    EXPECT_EQ(mine.Kind, "regular");
    EXPECT_FALSE(mine.Reviewed);
    if (drop) {
      EXPECT_FALSE(exists(other));
    } else {
      // The kept leg only loses its link. Its amount of 60, its category and its review flag are
      // not touched by the edit of the other leg.
      const auto kept = *repo.get(other);
      EXPECT_FALSE(kept.TransferId.has_value());
      EXPECT_DOUBLE_EQ(kept.Amount, 60);
      EXPECT_EQ(kept.CategoryId, fuel);
      EXPECT_FALSE(kept.Reviewed);
    }
    expectSoundLedger(*db);
  }

  // A row outside any transfer is refused even though dropping the counterpart is requested, and
  // nothing is deleted.
  const auto plain = rows.tx({.account = checking, .amount = -1});
  const auto before = dumpTransactions(*db);
  auto refused = transactions.convertTransferToRegular(
      {plain, checking, "2024-01-01", -1, "", std::nullopt, std::nullopt, true});
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().publicMessage(), "transaction " + plain + " is not part of a transfer");
  EXPECT_EQ(dumpTransactions(*db), before);
}

TEST_F(Transfers, RemovingALegNeverTakesASplitPartWithIt) {
  // The counterpart of this leg is a part of a split in another account: it stays in its split,
  // no longer a transfer leg, whether the leg is deleted or converted with its counterpart
  // dropped.
  auto linkToPart = [&](const std::string& transferId) {
    const auto split = rows.tx({.account = card, .amount = -30, .kind = "split_parent"});
    rows.tx({.account = card, .amount = -10, .parent = split});
    const auto part =
        rows.tx({.account = card, .amount = -20, .transferId = transferId, .parent = split});
    const auto leg = rows.tx({.account = checking, .amount = 20, .transferId = transferId});
    return std::pair{part, leg};
  };

  const auto [part1, leg1] = linkToPart("xfer_delete");
  ASSERT_TRUE(transactions.remove(leg1).ok());
  EXPECT_FALSE(exists(leg1));
  ASSERT_TRUE(exists(part1));
  EXPECT_FALSE(repo.get(part1)->TransferId.has_value());
  expectSoundLedger(*db);

  // The last argument asks for the counterpart to be dropped. For a split part that request yields
  // to the split, whose parts would otherwise add up to -10 against a parent of -30.
  const auto [part2, leg2] = linkToPart("xfer_drop");
  ASSERT_TRUE(transactions
                  .convertTransferToRegular({leg2, checking, "2024-01-15", 20, "Refund",
                                             std::nullopt, std::nullopt, true})
                  .ok());
  ASSERT_TRUE(exists(part2));
  EXPECT_FALSE(repo.get(part2)->TransferId.has_value());
  expectSoundLedger(*db);

  // An ordinary counterpart still goes with its leg, whichever leg is deleted.
  for (const bool second : {false, true}) {
    const auto a = rows.tx({.account = checking, .amount = -5, .transferId = "xfer_pair"});
    const auto b = rows.tx({.account = savings, .amount = 5, .transferId = "xfer_pair"});
    ASSERT_TRUE(transactions.remove(second ? b : a).ok());
    EXPECT_FALSE(exists(a));
    EXPECT_FALSE(exists(b));
  }
  expectSoundLedger(*db);
}

TEST_F(Transfers, CandidatesAreOppositeAmountsInOtherAccountsWithinThreeDays) {
  const auto spent = rows.tx({.account = checking, .amount = -20, .date = "2024-03-10"});
  // One row that might be offered for the spending of -20, and whether it should be. Each row
  // marked false breaks just one condition, so a wrong offer points to the rule that failed.
  struct Row {
    std::string account;
    double amount;
    const char* date;
    const char* kind;
    std::optional<std::string> transferId;
    bool offered;
  };
  const Row others[] = {
      {savings, 20, "2024-03-10", "regular", {}, true},
      {savings, 20, "2024-03-07", "regular", {}, true},
      {card, 20, "2024-03-13", "regular", {}, true},
      {card, 20, "2024-03-11", "regular", {}, true},
      {savings, 20, "2024-03-09", "regular", {}, true},
      {savings, 20, "2024-03-06", "regular", {}, false},   // four days before
      {savings, 20, "2024-03-14", "regular", {}, false},   // four days after
      {checking, 20, "2024-03-10", "regular", {}, false},  // same account
      {savings, 20.01, "2024-03-10", "regular", {}, false},
      {savings, -20, "2024-03-10", "regular", {}, false},
      {savings, 20, "2024-03-10", "adjustment", {}, false},
      {savings, 20, "2024-03-10", "split_parent", {}, false},
      {savings, 20, "2024-03-10", "regular", "xfer_taken", false},
  };
  // Maps each new row id to its table entry, so that an offered transaction can be traced back to
  // its expectation. The pointers stay valid because the array outlives the map.
  std::map<std::string, const Row*> byId;
  for (const auto& o : others) {
    byId[rows.tx({.account = o.account,
                  .amount = o.amount,
                  .date = o.date,
                  .transferId = o.transferId,
                  .kind = o.kind})] = &o;
  }
  // A split part in another account may be offered; another profile's row may not.
  const auto parent = rows.tx({.account = card, .amount = 20, .kind = "split_parent"});
  // A single part of 20 fills its parent of 20, so the split is complete. Its date, two days after
  // the spending, puts it between the neighbours in the expected order.
  const auto part =
      rows.tx({.account = card, .amount = 20, .date = "2024-03-12", .parent = parent});
  rows.tx({.account = rows.account(rows.profile("Other"), "Theirs"),
           .amount = 20,
           .date = "2024-03-10"});

  auto offered = transactions.transferCandidates(spent);
  ASSERT_TRUE(offered.ok()) << offered.error().text();
  std::vector<std::string> dates;
  for (const auto& t : *offered) {
    dates.push_back(t.Date);
    // The split part was not added from the table and has no entry in the map; the list of dates
    // below accounts for it.
    if (t.ID != part) {
      ASSERT_TRUE(byId.count(t.ID));
      EXPECT_TRUE(byId[t.ID]->offered) << t.Date << " " << t.Amount;
    }
  }
  // Nearest first, then the later date.
  const std::vector<std::string> expected = {"2024-03-10", "2024-03-11", "2024-03-09",
                                             "2024-03-12", "2024-03-13", "2024-03-07"};
  // The loop above only catches rows offered wrongly. Comparing the whole list also catches a row
  // that was left out and a wrong order.
  EXPECT_EQ(dates, expected);

  // The window crosses month ends by calendar arithmetic (2024 is a leap year).
  const auto early = rows.tx({.account = checking, .amount = -7, .date = "2024-03-01"});
  const auto leap = rows.tx({.account = savings, .amount = 7, .date = "2024-02-27"});
  rows.tx({.account = savings, .amount = 7, .date = "2024-02-26"});
  auto acrossMonths = transactions.transferCandidates(early);
  ASSERT_TRUE(acrossMonths.ok());
  ASSERT_EQ(acrossMonths->size(), 1u);
  EXPECT_EQ((*acrossMonths)[0].ID, leap);

  // A leg is offered nothing.
  const auto leg = rows.tx(
      {.account = checking, .amount = -20, .date = "2024-03-10", .transferId = "xfer_mine"});
  EXPECT_TRUE(transactions.transferCandidates(leg)->empty());
  // An unknown id is an error and not an empty list, so the two outcomes can be told apart.
  EXPECT_TRUE(transactions.transferCandidates("t_missing").error().holds(apperror::Kind::NotFound));
}

TEST_F(Transfers, LinkingMovesTheCategoryToTheOutgoingLeg) {
  struct Case {
    const char* name;
    bool linkFromIncoming;
    std::optional<std::string> outgoingCategory;
    std::optional<std::string> expectedOnOutgoing;
  };
  const Case cases[] = {
      {"from the incoming side", true, std::nullopt, "food"},
      {"from the outgoing side", false, std::nullopt, "food"},
      {"the outgoing leg keeps its own", true, "fuel", "fuel"},
  };
  // Turns the names used in the table into the category ids of the fixture. No name stays no
  // category, and any name other than "food" means fuel.
  auto id = [&](const std::optional<std::string>& name) -> std::optional<std::string> {
    if (!name) {
      return std::nullopt;
    }
    return *name == "food" ? food : fuel;
  };
  for (const auto& c : cases) {
    const auto outgoing = rows.tx({.account = checking,
                                   .amount = -25,
                                   .description = "Out",
                                   .category = id(c.outgoingCategory),
                                   .party = "P"});
    // The incoming row always starts with food. An outgoing row without a category takes it over;
    // one that has fuel keeps fuel, and food is dropped.
    const auto incoming = rows.tx({.account = savings,
                                   .amount = 25,
                                   .description = "In",
                                   .category = food,
                                   .imported = true});
    // The order of the two ids says only where the user started. Which leg is the outgoing one has
    // to follow from the amounts, so both orders must give the same result.
    const service::LinkTransferInput input = c.linkFromIncoming
                                                 ? service::LinkTransferInput{incoming, outgoing}
                                                 : service::LinkTransferInput{outgoing, incoming};
    ASSERT_TRUE(transactions.linkTransfer(input).ok()) << c.name;
    const auto out = *repo.get(outgoing);
    const auto in = *repo.get(incoming);
    ASSERT_TRUE(out.TransferId.has_value());
    EXPECT_EQ(out.TransferId->rfind("xfer_", 0), 0u);
    EXPECT_EQ(out.TransferId, in.TransferId);
    EXPECT_EQ(out.CategoryId, id(c.expectedOnOutgoing)) << c.name;
    EXPECT_FALSE(in.CategoryId.has_value()) << c.name;
    // Everything else is written back as it was.
    EXPECT_EQ(out.Description, "Out");
    EXPECT_EQ(out.Party, "P");
    EXPECT_DOUBLE_EQ(in.Amount, 25);
    EXPECT_FALSE(in.Reviewed);
    expectSoundLedger(*db);
  }
}

TEST_F(Transfers, LinkingRefusesLegsAndASingleAccount) {
  // The amounts are opposite, so the shared account is the only reason to refuse this pair.
  const auto a = rows.tx({.account = checking, .amount = -5});
  const auto b = rows.tx({.account = checking, .amount = 5});
  const auto leg = rows.tx({.account = savings, .amount = 5, .transferId = "xfer_1"});
  rows.tx({.account = card, .amount = -5, .transferId = "xfer_1"});
  struct Case {
    std::string id;
    std::string counterpart;
    const char* message;
  };
  // The leg is tried in both positions, because either row may be the one that already belongs to
  // a transfer. A row paired with itself falls under the rule about a single account.
  const Case cases[] = {
      {a, b, service::kTransferSameAccountMessage},
      {a, a, service::kTransferSameAccountMessage},
      {a, leg, service::kLinkNeedsStandaloneMessage},
      {leg, a, service::kLinkNeedsStandaloneMessage},
  };
  const auto before = dumpTransactions(*db);
  for (const auto& c : cases) {
    auto refused = transactions.linkTransfer({c.id, c.counterpart});
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().publicMessage(), c.message);
  }
  EXPECT_FALSE(transactions.linkTransfer({a, "t_missing"}).ok());
  EXPECT_EQ(dumpTransactions(*db), before);
}

TEST_F(Transfers, AFailedOperationLeavesTheLedgerAsItWas) {
  const auto transferId = createTransfer(-10, 10, food);
  const auto regular = rows.tx({.account = checking, .amount = -3, .category = fuel});
  const auto incoming = rows.tx({.account = savings, .amount = 3, .category = food});
  const auto leg = legIn(legs(transferId), checking).ID;

  // Each case gives a name, an optional SQL statement that plants a fault, and the operation.
  // Where the statement is null, the account "a_missing", which is never created, makes the
  // operation fail.
  const testing::FailingOperation cases[] = {
      {"CreateTransfer fails on its second leg", nullptr,
       [&] {
         return transactions.createTransfer(
             {profile, checking, "a_missing", "2024-01-01", -1, 1, "", std::nullopt});
       }},
      {"UpdateTransfer fails on a leg", nullptr,
       [&] {
         return transactions.updateTransfer(
             {transferId, checking, "a_missing", "2024-01-01", 1, 1, "", std::nullopt});
       }},
      {"ConvertToTransfer fails after the delete", nullptr,
       [&] {
         // `regular` is a valid row to convert, so the operation gets as far as deleting it. The
         // failure on the new leg must bring it back.
         return transactions.convertToTransfer(
             {regular, profile, checking, "a_missing", "2024-01-01", 3, 3, "", std::nullopt});
       }},
      {"ConvertTransferToRegular fails after dropping the other leg", nullptr,
       [&] {
         return transactions.convertTransferToRegular(
             {leg, "a_missing", "2024-01-01", -10, "", std::nullopt, std::nullopt, true});
       }},
      {"LinkTransfer fails after setting the transfer ids",
       "CREATE TRIGGER fault BEFORE UPDATE OF category_id ON transactions "
       "BEGIN SELECT RAISE(ABORT, 'refused'); END",
       [&] {
         // Both rows are valid to link, and the incoming one has a category that must be cleared.
         // The trigger aborts that update, so transfer ids already written have to be rolled back.
         return transactions.linkTransfer({regular, incoming});
       }},
  };
  testing::expectFailuresLeaveNoTrace(*db, cases);
}

}  // namespace
}  // namespace fernbook
