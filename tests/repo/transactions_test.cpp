/*
 * Runs the transactions repository against a database made anew for each test. Most rows are
 * written through LedgerRows, which returns their ids, and read back through the repository, so
 * expectations are mostly sets or lists of ids; db.count looks at the table directly where the
 * repository's own reading should not be relied on. Split transactions run through many of the
 * tests: the register shows the parent and hides its parts, while the date ranges and category
 * counts include the parts.
 */
#include "repo/transactions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "support/ledger_rows.h"
#include "support/test_db.h"

namespace fernbook {
namespace {

using testing::LedgerRows;
using testing::TestDb;
using testing::TxSpec;

// A set forgets order and repeats. Tests that depend on either compare vectors or count the rows
// separately.
std::set<std::string> idsOf(const std::vector<model::Transaction>& list) {
  std::set<std::string> out;
  for (const auto& t : list) {
    out.insert(t.ID);
  }
  return out;
}

// One account holding a row of every shape the listing tells apart.
class TransactionListing : public ::testing::Test {
 protected:
  // Members are initialized in the order they are declared, and each step uses earlier ones: the
  // database, then the helpers bound to it, then the profile, its accounts and categories, and
  // last the rows. Moving one up would use an id or a database that does not exist yet.
  TestDb db;
  LedgerRows rows{*db};
  repo::Transactions repo{*db};
  std::string profile = rows.profile();
  std::string account = rows.account(profile, "Checking");
  std::string other = rows.account(profile, "Savings");
  std::string food = rows.category(profile, "Food");
  std::string cafe = rows.category(profile, "Café Latte");

  std::string categorized = rows.tx({.account = account,
                                     .amount = -12.5,
                                     .description = "Weekly Shop",
                                     .category = food,
                                     .party = "Corner Market"});
  std::string uncategorized =
      rows.tx({.account = account, .amount = -3, .description = "École fees"});
  std::string transferLeg = rows.tx(
      {.account = account, .amount = -100, .description = "To savings", .transferId = "xfer_a"});
  // Has neither category nor transfer, yet the uncategorized filter is expected to pass it over
  // because of its kind.
  std::string adjustment =
      rows.tx({.account = account, .amount = 7, .description = "Fix", .kind = "adjustment"});
  // The only row written as imported, which makes it the only one waiting for review.
  std::string imported = rows.tx({.account = account,
                                  .amount = -9,
                                  .description = "Card",
                                  .category = food,
                                  .imported = true});
  // Called open because one of its parts, bread, has neither category nor transfer. Every part of
  // closedSplit has one or the other.
  std::string openSplit = rows.tx(
      {.account = account, .amount = -30, .description = "Market run", .kind = "split_parent"});
  std::string closedSplit = rows.tx(
      {.account = account, .amount = -20, .description = "Errands", .kind = "split_parent"});

  // Runs after the member initializers, so the parents' ids are known when their parts are
  // written.
  void SetUp() override {
    rows.tx({.account = account,
             .amount = -10,
             .description = "Morning COFFEE",
             .category = food,
             .parent = openSplit});
    rows.tx({.account = account, .amount = -20, .description = "bread", .parent = openSplit});
    rows.tx({.account = account,
             .amount = -15,
             .description = "stamps",
             .category = cafe,
             .parent = closedSplit});
    // A transfer settles a part as well as a category does, so this one does not make closedSplit
    // uncategorized.
    rows.tx({.account = account,
             .amount = -5,
             .description = "tape",
             .transferId = "xfer_b",
             .parent = closedSplit});
    // The other leg of transferLeg, with the same description but in the other account. A listing
    // that forgot to filter by account would return it for the savings search.
    rows.tx({.account = other, .amount = 100, .description = "To savings", .transferId = "xfer_a"});
  }

  // The limit of 100 is far above the seven top-level rows, so paging never hides a match. A
  // failed query is reported here and gives an empty set, so that the result is not read after an
  // error.
  std::set<std::string> listed(std::string_view search, std::string_view status) {
    auto list = repo.listByAccount(account, {std::string(search)}, status, 100, 0);
    EXPECT_TRUE(list.ok()) << list.error().text();
    return list.ok() ? idsOf(*list) : std::set<std::string>{};
  }
};

TEST_F(TransactionListing, StatusFiltersAndSearch) {
  const std::set<std::string> everyTopLevel = {categorized, uncategorized, transferLeg, adjustment,
                                               imported,    openSplit,     closedSplit};
  struct Case {
    const char* search;
    const char* status;
    std::set<std::string> expected;
  };
  // Search and status are judged separately for a split. For coffee with uncategorized, openSplit
  // matches the text through its coffee part, which has a category, and the status through its
  // bread part, which does not contain the text. A query that wanted one part to meet both
  // conditions would lose this row.
  const Case cases[] = {
      {"", "", everyTopLevel},
      {"", "all", everyTopLevel},
      {"", "Unreviewed", everyTopLevel},  // only the exact texts filter
      {"", "unreviewed", {imported}},
      // A split parent qualifies through a part without category or transfer.
      {"", "uncategorized", {uncategorized, openSplit}},
      {"   \t ", "", everyTopLevel},
      {"12.5", "", {categorized}},  // the amount as the database writes it: -12.5
      {"coffee", "", {openSplit}},  // found in a part's description, ASCII case ignored
      {"CoFfEe", "", {openSplit}},
      {"shop", "", {categorized}},
      {"corner", "", {categorized}},                     // party
      {"food", "", {categorized, imported, openSplit}},  // the row's or a part's category
      {"café", "", {closedSplit}},                       // a part's category name
      {"-15", "", {closedSplit}},                        // a part's amount
      {"  bread  ", "", {openSplit}},                    // trimmed
      {"sav%s", "", {transferLeg}},                      // the wildcard is not escaped
      {"m_rket", "", {categorized, openSplit}},          // nor is the single-character one
      {"coffee", "uncategorized", {openSplit}},
      {"card", "unreviewed", {imported}},
      {"nothing like this", "", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(listed(c.search, c.status), c.expected)
        << "search \"" << c.search << "\", status \"" << c.status << "\"";
  }
}

// SQLite's built-in LIKE ignores case only for ASCII letters, so these matches need folding of
// their own, applied to the stored text as well as to the search.
TEST_F(TransactionListing, LettersOutsideAsciiMatchInEitherCase) {
  const std::set<std::string> ecole{uncategorized};
  for (const char* search : {"école", "ÉCOLE", "École", "Éc", "COLE fees"}) {
    EXPECT_EQ(listed(search, ""), ecole) << search;
  }
  // With École fees and école both stored, the upper-case search has to find the two spellings.
  const auto lower = rows.tx({.account = account, .amount = -1, .description = "école"});
  EXPECT_EQ(listed("ÉCOLE", ""), (std::set<std::string>{uncategorized, lower}));
  // Category names fold the same way.
  EXPECT_EQ(listed("CAFÉ", "").size(), listed("café", "").size());
}

TEST_F(TransactionListing, PagesOfEqualDateAndSecondNeitherRepeatNorSkip) {
  const std::string busy = rows.account(profile, "Busy");
  std::set<std::string> made;
  for (int i = 0; i < 30; ++i) {
    const auto id = rows.tx({.account = busy, .amount = -1.0 * i, .date = "2026-03-01"});
    // Gives all thirty rows the same date and the same second, so neither column can order them.
    // Without a further unique key in the sort, a row could move between two queries and show up
    // on two pages or on none.
    rows.createdAt("transactions", id, "2026-03-01 10:00:00");
    made.insert(id);
  }
  std::set<std::string> paged;
  size_t listedRows = 0;
  // Offsets 0, 7, 14, 21 and 28 give four full pages and a last one of two rows.
  for (int offset = 0; offset < 30; offset += 7) {
    auto page = repo.listByAccount(busy, {}, "", 7, offset);
    ASSERT_TRUE(page.ok());
    listedRows += page->size();
    for (const auto& t : *page)
      paged.insert(t.ID);
  }
  // Both checks are needed: the total would stay 30 if one row were repeated and another skipped,
  // and the set alone would not notice a repeat.
  EXPECT_EQ(listedRows, 30u);
  EXPECT_EQ(paged, made);
}

TEST_F(TransactionListing, CountsCoverTopLevelRowsOnly) {
  auto all = repo.countByAccount(account);
  auto unreviewed = repo.countUnreviewed(account);
  auto uncategorizedCount = repo.countUncategorized(account);
  ASSERT_TRUE(all.ok() && unreviewed.ok() && uncategorizedCount.ok());
  // Seven top-level rows; the four split parts are not counted.
  EXPECT_EQ(*all, 7);
  EXPECT_EQ(*unreviewed, 1);
  // The uncategorized row and openSplit, the same two that the listing's filter returns. The bread
  // part counts through its parent, not as a row of its own.
  EXPECT_EQ(*uncategorizedCount, 2);

  ASSERT_TRUE(repo.markAllReviewed(account).ok());
  EXPECT_EQ(*repo.countUnreviewed(account), 0);
}

// The pattern is the trimmed, lower-cased text between two percent signs. Text with nothing left
// after trimming gives no pattern, which is different from a pattern that matches everything.
// Lower-casing has to see the whole text: one letter can become two code points, and a sigma's
// form depends on whether it ends the word. Percent signs typed by the user stay as they are, so
// 50% becomes %50%%.
TEST(TransactionSearchPattern, TrimsAndLowerCasesWithFullCaseMapping) {
  struct Case {
    const char* text;
    std::optional<std::string> pattern;
  };
  const Case cases[] = {
      {"", std::nullopt},
      {" \t\n", std::nullopt},
      {"\u00a0\u3000", std::nullopt},  // Unicode spaces are white space too
      {"  Coffee ", "%coffee%"},
      {"ÉCOLE", "%école%"},
      {"İ", "%i\u0307%"},  // full mapping: i with a combining dot above
      {"ΣΑΣ", "%σας%"},    // final sigma
      {"50%", "%50%%"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(repo::searchPattern(c.text), c.pattern) << c.text;
  }
}

TEST(TransactionListingOrder, NewestDateFirstThenNewestInsertWithLimitAndOffset) {
  TestDb db;
  LedgerRows rows(*db);
  const auto account = rows.account(rows.profile());
  const auto older = rows.tx({.account = account, .date = "2024-03-01"});
  const auto sameDayEarly = rows.tx({.account = account, .date = "2024-03-05"});
  const auto sameDayLate = rows.tx({.account = account, .date = "2024-03-05"});
  const auto newest = rows.tx({.account = account, .date = "2024-04-01"});
  // Rows written one after the other may share a second, so the times are set by hand to make the
  // order within the day certain.
  rows.createdAt("transactions", sameDayEarly, "2024-03-05 08:00:00");
  rows.createdAt("transactions", sameDayLate, "2024-03-05 09:00:00");

  repo::Transactions repo(*db);
  // The full order is newest, sameDayLate, sameDayEarly, older. Skipping one and taking two yields
  // the middle pair.
  auto page = repo.listByAccount(account, {}, "", 2, 1);
  ASSERT_TRUE(page.ok());
  ASSERT_EQ(page->size(), 2u);
  EXPECT_EQ((*page)[0].ID, sameDayLate);
  EXPECT_EQ((*page)[1].ID, sameDayEarly);
  // Offset 3 leaves one row; a limit reaching past the end is no error.
  auto rest = repo.listByAccount(account, {}, "", 10, 3);
  ASSERT_TRUE(rest.ok());
  ASSERT_EQ(rest->size(), 1u);
  EXPECT_EQ(rest->front().ID, older);
  EXPECT_EQ(repo.listByAccount(account, {}, "", 1, 0)->front().ID, newest);
}

TEST(TransactionsRepo, WritesTouchOnlyTheirColumns) {
  TestDb db;
  LedgerRows rows(*db);
  const auto profile = rows.profile();
  const auto account = rows.account(profile);
  const auto moved = rows.account(profile, "Moved");
  repo::Transactions repo(*db);

  model::Transaction t;
  t.ID = "t_1";
  t.ProfileId = profile;
  t.AccountId = account;
  t.Date = "2024-02-02";
  t.Amount = -4;
  t.TransferId = "xfer_1";
  ASSERT_TRUE(repo.insertImported(t).ok());
  model::Transaction second = t;
  second.ID = "t_2";
  // The optional second argument sets the creation time. The insert above leaves it out and gets
  // the current time.
  ASSERT_TRUE(repo.insertImported(second, "2030-01-02 03:04:05").ok());
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM transactions WHERE reviewed = 0 AND "
                     "created_at = '2030-01-02 03:04:05'"),
            1);
  // Creation times are stored as text, and this format sorts in time order, so a plain comparison
  // works. The one-minute window allows for the time between the insert and this query.
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM transactions WHERE id = 't_1' AND "
                     "created_at >= datetime('now', '-1 minute')"),
            1);
  auto stored = repo.get("t_1");
  ASSERT_TRUE(stored.ok());
  EXPECT_EQ(stored->Kind, "regular");  // written empty
  EXPECT_FALSE(stored->Reviewed);
  EXPECT_EQ(stored->Description, "");
  EXPECT_FALSE(stored->Party.has_value());

  // Changes nearly every member, to show which ones update writes. Account, date, amount and party
  // are stored; kind, transfer, parent and profile keep their old values although the record
  // passed in differs. Code that has to break a transfer link must therefore use clearTransferId,
  // as update would succeed without doing so.
  model::Transaction edit = *stored;
  edit.AccountId = moved;
  edit.Date = "2024-02-03";
  edit.Amount = -5;
  edit.Description = "Bus";
  edit.CategoryId = std::nullopt;
  edit.Party = "City";
  edit.Kind = "adjustment";
  edit.TransferId = std::nullopt;
  edit.ParentTransactionId = "t_other";
  edit.ProfileId = "ws_other";
  ASSERT_TRUE(repo.update(edit).ok());
  auto after = repo.get("t_1");
  ASSERT_TRUE(after.ok());
  EXPECT_EQ(after->AccountId, moved);
  EXPECT_EQ(after->Date, "2024-02-03");
  EXPECT_DOUBLE_EQ(after->Amount, -5);
  EXPECT_EQ(after->Party, "City");
  EXPECT_EQ(after->Kind, "regular");
  EXPECT_EQ(after->TransferId, "xfer_1");
  EXPECT_FALSE(after->ParentTransactionId.has_value());
  EXPECT_EQ(after->ProfileId, profile);
  // Editing a row does not count as reviewing it; that takes the markReviewed call below.
  EXPECT_FALSE(after->Reviewed);

  ASSERT_TRUE(repo.markReviewed("t_1").ok());
  EXPECT_TRUE(repo.get("t_1")->Reviewed);
  EXPECT_TRUE(repo.get("t_missing").error().holds(apperror::Kind::NotFound));
}

// The reverse of the register: a range holds the parts of a split and not the parent, so adding up
// its amounts does not count a split twice.
TEST(TransactionsRepo, RangesLeaveOutSplitParentsAndKeepTheirParts) {
  TestDb db;
  LedgerRows rows(*db);
  const auto profile = rows.profile();
  const auto account = rows.account(profile);
  const auto before = rows.tx({.account = account, .date = "2024-01-31"});
  const auto first = rows.tx({.account = account, .date = "2024-02-01"});
  const auto parent = rows.tx({.account = account, .date = "2024-02-10", .kind = "split_parent"});
  const auto part = rows.tx({.account = account, .date = "2024-02-10", .parent = parent});
  const auto last = rows.tx({.account = account, .date = "2024-02-29"});
  repo::Transactions repo(*db);

  // Both ends of the range belong to it: the rows of 1 and 29 February are found, the one of 31
  // January is not.
  auto inAccount = repo.listByAccountInRange(account, "2024-02-01", "2024-02-29");
  auto inProfile = repo.listByProfileInRange(profile, "2024-02-01", "2024-02-29");
  ASSERT_TRUE(inAccount.ok() && inProfile.ok());
  // Compared as a list because the order matters too, newest date first.
  const std::vector<std::string> expected = {last, part, first};
  std::vector<std::string> accountIds, profileIds;
  for (const auto& t : *inAccount) {
    accountIds.push_back(t.ID);
  }
  for (const auto& t : *inProfile) {
    profileIds.push_back(t.ID);
  }
  EXPECT_EQ(accountIds, expected);
  EXPECT_EQ(profileIds, expected);

  auto latest = repo.listByProfile(profile, 3);
  ASSERT_TRUE(latest.ok());
  // Without a range the parent is listed and its part is not. The part would otherwise take one of
  // the three places, as its date is later than that of first.
  EXPECT_EQ(idsOf(*latest), (std::set<std::string>{last, parent, first}));
  EXPECT_EQ(idsOf(*repo.listByProfile(profile, 10)).count(before), 1u);
}

TEST(TransactionsRepo, LookupsByIdLists) {
  TestDb db;
  LedgerRows rows(*db);
  const auto profile = rows.profile();
  const auto a = rows.account(profile, "A");
  const auto b = rows.account(profile, "B");
  const auto c = rows.account(profile, "C");
  const auto legA1 = rows.tx({.account = a, .amount = -1, .transferId = "xfer_1"});
  const auto legB1 = rows.tx({.account = b, .amount = 1, .transferId = "xfer_1"});
  const auto legA2 = rows.tx({.account = a, .amount = -2, .transferId = "xfer_2"});
  const auto legC2 = rows.tx({.account = c, .amount = 2, .transferId = "xfer_2"});
  rows.tx({.account = a, .amount = -3, .transferId = "xfer_3"});  // one leg only
  const auto p1 = rows.tx({.account = a, .kind = "split_parent"});
  const auto p2 = rows.tx({.account = a, .kind = "split_parent"});
  const auto p1a = rows.tx({.account = a, .parent = p1});
  const auto p1b = rows.tx({.account = a, .parent = p1});
  const auto p2a = rows.tx({.account = a, .parent = p2});
  repo::Transactions repo(*db);

  // Returns, for each transfer, the leg outside the given account. xfer_3 has a leg only in that
  // account, so it is simply absent from the map and callers must be ready for a missing key.
  auto counterparts = repo.counterpartsByTransferIds(a, {"xfer_1", "xfer_2", "xfer_3"});
  ASSERT_TRUE(counterparts.ok()) << counterparts.error().text();
  ASSERT_EQ(counterparts->size(), 2u);
  EXPECT_EQ(counterparts->at("xfer_1").ID, legB1);
  EXPECT_EQ(counterparts->at("xfer_2").ID, legC2);

  auto legs = repo.legsByTransferIds({"xfer_1", "xfer_2"});
  ASSERT_TRUE(legs.ok());
  EXPECT_EQ(idsOf(legs->at("xfer_1")), (std::set<std::string>{legA1, legB1}));
  EXPECT_EQ(idsOf(legs->at("xfer_2")), (std::set<std::string>{legA2, legC2}));

  // The parts come back grouped under their parent's id, the same sets that listChildren gives for
  // one parent at a time.
  auto children = repo.childrenByParentIds({p1, p2});
  ASSERT_TRUE(children.ok());
  EXPECT_EQ(idsOf(children->at(p1)), (std::set<std::string>{p1a, p1b}));
  EXPECT_EQ(idsOf(children->at(p2)), (std::set<std::string>{p2a}));
  EXPECT_EQ(idsOf(*repo.listChildren(p1)), (std::set<std::string>{p1a, p1b}));
}

TEST(TransactionsRepo, EmptyIdListsAnswerWithoutAQuery) {
  TestDb db;
  repo::Transactions repo(*db);
  db->close();  // any statement would fail now
  EXPECT_TRUE(repo.counterpartsByTransferIds("a_1", {}).ok());
  EXPECT_TRUE(repo.legsByTransferIds({}).ok());
  EXPECT_TRUE(repo.childrenByParentIds({}).ok());
  // The control for the three lines above: with an id in the list a statement is needed, and it
  // fails on the closed database.
  EXPECT_FALSE(repo.legsByTransferIds({"xfer_1"}).ok());
}

TEST(TransactionsRepo, CountsAndMovesByCategoryAndDuplicates) {
  TestDb db;
  LedgerRows rows(*db);
  const auto profile = rows.profile();
  const auto account = rows.account(profile);
  const auto from = rows.category(profile, "From");
  const auto to = rows.category(profile, "To");
  const auto parent = rows.tx({.account = account, .kind = "split_parent"});
  rows.tx({.account = account, .category = from, .parent = parent});
  rows.tx({.account = account, .category = from, .kind = "adjustment"});
  rows.tx({.account = account, .amount = -7.25, .date = "2024-05-01", .description = "Tea"});
  rows.tx({.account = account, .amount = -7.25, .date = "2024-05-01", .description = "Tea"});
  repo::Transactions repo(*db);

  // Counts the split part and the adjustment, so neither the parent link nor the kind keeps a row
  // out. The move below has to cover the same rows, or some would stay behind in the old category.
  EXPECT_EQ(*repo.countByCategory(from), 2);
  ASSERT_TRUE(repo.recategorizeAll(from, to).ok());
  EXPECT_EQ(*repo.countByCategory(from), 0);
  EXPECT_EQ(*repo.countByCategory(to), 2);
  using Candidates = std::vector<std::pair<double, std::string>>;
  // Two identical rows give two entries; equal pairs are not merged, so the caller can tell how
  // often one occurs.
  EXPECT_EQ(*repo.amountsAndDescriptionsOn(account, "2024-05-01"),
            (Candidates{{-7.25, "Tea"}, {-7.25, "Tea"}}));
  // A day without rows is an empty list, not an error.
  EXPECT_EQ(*repo.amountsAndDescriptionsOn(account, "2024-05-02"), Candidates{});
}

TEST(TransactionsRepo, TransferWritesActOnEveryRowOfTheTransfer) {
  TestDb db;
  LedgerRows rows(*db);
  const auto profile = rows.profile();
  const auto a = rows.account(profile, "A");
  const auto b = rows.account(profile, "B");
  const auto legA = rows.tx({.account = a, .transferId = "xfer_1"});
  rows.tx({.account = b, .transferId = "xfer_1"});
  const auto keep = rows.tx({.account = b, .transferId = "xfer_2"});
  repo::Transactions repo(*db);

  // Only unlinks: the row itself stays and is the one counted below.
  ASSERT_TRUE(repo.clearTransferId(keep).ok());
  EXPECT_FALSE(repo.get(keep)->TransferId.has_value());
  // Removes both legs although they lie in different accounts. Of the three rows written, only the
  // unlinked one is left.
  ASSERT_TRUE(repo.deleteByTransferId("xfer_1").ok());
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM transactions"), 1);
  EXPECT_FALSE(repo.get(legA).ok());
}

}  // namespace
}  // namespace fernbook
