// Category suggestion and the party list, over a small ledger.
#include <gtest/gtest.h>

#include "service/ledger/transactions/transactions.h"
#include "support/ledger_rows.h"
#include "support/test_db.h"

namespace fernbook {
namespace {

using testing::LedgerRows;
using testing::TestDb;

// The database must be declared before the members built on it, and the profile before its
// accounts and categories. Three accounts let the transfer tests vary the direction and the other
// side separately.
class SuggestionHistory : public ::testing::Test {
 protected:
  TestDb db;
  LedgerRows rows{*db};
  service::Transactions transactions{*db, {}};
  std::string profile = rows.profile();
  std::string checking = rows.account(profile, "Checking");
  std::string savings = rows.account(profile, "Savings");
  std::string card = rows.account(profile, "Card");
  std::string food = rows.category(profile, "Food");
  std::string fuel = rows.category(profile, "Fuel");
  std::string home = rows.category(profile, "Home");

  // A failed call also comes back as an empty optional, so the expectation inside is what
  // separates an error from having nothing to suggest.
  std::optional<std::string> suggest(const std::string& party, const std::string& description) {
    auto picked = transactions.suggestCategory(profile, party, description);
    EXPECT_TRUE(picked.ok()) << picked.error().text();
    return picked.ok() ? *picked : std::nullopt;
  }

  std::optional<std::string> suggestTransfer(const std::string& from, const std::string& to,
                                             const std::string& description) {
    auto picked = transactions.suggestTransferCategory(profile, from, to, description);
    EXPECT_TRUE(picked.ok()) << picked.error().text();
    return picked.ok() ? *picked : std::nullopt;
  }

  // Writes both legs under one transfer id, but only the outgoing leg gets the category. A
  // transfer from Checking to Savings therefore has its category on the Checking row alone.
  void transfer(const std::string& from, const std::string& to, const std::string& id,
                const std::optional<std::string>& category, const std::string& date,
                const std::string& description = "Move") {
    rows.tx({.account = from,
             .amount = -50,
             .date = date,
             .description = description,
             .category = category,
             .transferId = id});
    rows.tx(
        {.account = to, .amount = 50, .date = date, .description = description, .transferId = id});
  }
};

TEST_F(SuggestionHistory, APartyMatchesIgnoringAsciiCaseAndSurroundingSpace) {
  rows.tx({.account = checking,
           .amount = -20,
           .description = "Weekly shop",
           .category = food,
           .party = "LIDL"});
  // The same party without a category: this row must neither suggest nothing nor hide the Food row
  // beside it.
  rows.tx({.account = checking, .amount = -5, .description = "Weekly shop", .party = "LIDL"});
  // The same party in an account of another profile must not affect what this profile is offered.
  const auto otherProfile = rows.account(rows.profile("Other"), "Elsewhere");
  rows.tx({.account = otherProfile,
           .amount = -5,
           .category = rows.category(profile, "Theirs"),
           .party = "lidl"});
  // Stored in capitals to show the limit of the folding: the É must match exactly, so "école"
  // finds nothing.
  rows.tx({.account = checking, .amount = -9, .category = home, .party = "ÉCOLE"});

  struct Case {
    const char* party;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"lidl", food},
      {"  Lidl \t", food},
      {"\u00a0LiDl\u3000", food},  // no-break and ideographic spaces are trimmed too
      {"Lidl GmbH", std::nullopt},
      // The database folds ASCII letters only: a capital outside ASCII must match as stored.
      {"école", std::nullopt},
      {"ÉCOLE", home},
  };
  // The description shares no word with "Weekly shop", so each result rests on the party alone.
  for (const auto& c : cases) {
    EXPECT_EQ(suggest(c.party, "anything"), c.expected) << c.party;
  }
}

TEST_F(SuggestionHistory, HistoryIsReadNewestFirstByDateThenEntryTime) {
  // Two categories once each and no shared words: the most recent entry decides.
  const auto older = rows.tx({.account = checking,
                              .amount = -1,
                              .date = "2024-03-01",
                              .description = "x",
                              .category = food,
                              .party = "Shop"});
  const auto newer = rows.tx({.account = checking,
                              .amount = -1,
                              .date = "2024-03-01",
                              .description = "y",
                              .category = fuel,
                              .party = "Shop"});
  // Both rows carry the same date, so the entry time decides. It is set explicitly because rows
  // inserted in quick succession could share one.
  rows.createdAt("transactions", older, "2024-03-01 09:00:00");
  rows.createdAt("transactions", newer, "2024-03-01 10:00:00");
  EXPECT_EQ(suggest("Shop", "z"), fuel);
  // Moving the Food row from 09:00 to 11:00 puts it after the Fuel row at 10:00, and the
  // suggestion flips without any other change.
  rows.createdAt("transactions", older, "2024-03-01 11:00:00");
  EXPECT_EQ(suggest("Shop", "z"), food);
  // A later date beats any entry time.
  rows.tx({.account = checking,
           .amount = -1,
           .date = "2024-03-02",
           .description = "w",
           .category = home,
           .party = "Shop"});
  EXPECT_EQ(suggest("Shop", "z"), home);
}

// A party counts as blank when it holds only spaces, tabs, line breaks or Unicode spaces such as
// the no-break space. The result is then a success with no category, not an error.
TEST_F(SuggestionHistory, ABlankPartySuggestsNothingWithoutReading) {
  // A stored row with a blank party and a category, so there is history that a blank query must
  // not draw on.
  rows.tx({.account = checking, .amount = -1, .category = food, .party = " "});
  db->close();  // any statement would fail now
  for (const char* blank : {"", "   ", "\t\n", "\u00a0\u2003"}) {
    auto picked = transactions.suggestCategory(profile, blank, "x");
    ASSERT_TRUE(picked.ok()) << picked.error().text();
    EXPECT_FALSE(picked->has_value());
  }
  // The counterpart to the loop: a real party does need the database, and its failure proves that
  // the closed connection would have exposed any read above.
  EXPECT_FALSE(transactions.suggestCategory(profile, "Shop", "x").ok());
}

// The direction is part of the match, so the accounts cannot be swapped. The rows that must not
// count for Checking to Savings are dated after xfer_1 and share its description, so they would be
// likely to win if they were let in.
TEST_F(SuggestionHistory, TransferCategoryComesFromCategorisedLegsInTheSameDirection) {
  transfer(checking, savings, "xfer_1", food, "2024-01-01", "Rainy day");
  transfer(checking, savings, "xfer_2", std::nullopt, "2024-01-05", "Rainy day");
  transfer(savings, checking, "xfer_3", home, "2024-01-06", "Rainy day");
  transfer(checking, card, "xfer_4", fuel, "2024-01-07", "Rainy day");
  // A row with a category in the from account that is no transfer leg.
  rows.tx({.account = checking, .amount = -50, .description = "Rainy day", .category = home});

  // Only xfer_1 counts from checking to savings: xfer_2 has no category, xfer_3 runs back.
  EXPECT_EQ(suggestTransfer(checking, savings, "anything"), food);
  EXPECT_EQ(suggestTransfer(savings, checking, "anything"), home);
  EXPECT_EQ(suggestTransfer(checking, card, "anything"), fuel);
  // Card has only received money and Savings has received it only from Checking, so no transfer
  // runs from Card to Savings.
  EXPECT_EQ(suggestTransfer(card, savings, "anything"), std::nullopt);

  // With two categories, shared words decide, and then the most recent.
  transfer(checking, savings, "xfer_5", home, "2024-02-01", "Holiday fund");
  // "rainy" matches "Rainy day" whatever its case, so Food wins although the Home transfer of
  // 2024-02-01 is newer.
  EXPECT_EQ(suggestTransfer(checking, savings, "rainy"), food);
  // "monthly" appears in neither description, so the newer transfer decides and gives Home.
  EXPECT_EQ(suggestTransfer(checking, savings, "monthly"), home);
}

// Spellings that differ only in ASCII case form one group, shown in its newest spelling and placed
// by its newest date. The three corner markets become "Corner Market" at 2024-03-01, ahead of the
// bakery at 2024-02-15.
TEST_F(SuggestionHistory, PartiesAreGroupedByAsciiCaseAndNewestFirst) {
  rows.tx({.account = checking, .amount = -1, .date = "2024-01-01", .party = "corner market"});
  rows.tx({.account = savings, .amount = -1, .date = "2024-03-01", .party = "Corner Market"});
  rows.tx({.account = checking, .amount = -1, .date = "2024-02-01", .party = "CORNER MARKET"});
  rows.tx({.account = checking, .amount = -1, .date = "2024-02-15", .party = "  Bakery "});
  rows.tx({.account = checking, .amount = -1, .date = "2024-04-01", .party = "École"});
  rows.tx({.account = checking, .amount = -1, .date = "2024-01-10", .party = "école"});
  // These rows are dated later than every party expected in the list, so a blank one that slipped
  // through would come first.
  for (const char* blank : {"", "   ", "\u00a0"}) {
    rows.tx({.account = checking, .amount = -1, .date = "2024-05-01", .party = blank});
  }
  rows.tx({.account = checking, .amount = -1, .date = "2024-05-01"});  // no party
  rows.tx({.account = rows.account(rows.profile("Other"), "Theirs"),
           .amount = -1,
           .date = "2024-06-01",
           .party = "Elsewhere"});

  auto parties = transactions.listParties(profile);
  ASSERT_TRUE(parties.ok()) << parties.error().text();
  // "École" and "école" stay apart because only ASCII letters are folded, and "  Bakery " keeps
  // its spaces: a party is listed as stored.
  const std::vector<std::string> expected = {"École", "Corner Market", "  Bakery ", "école"};
  EXPECT_EQ(*parties, expected);
}

}  // namespace
}  // namespace fernbook
