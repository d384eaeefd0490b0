// The search of a whole profile and a row's place in its register: the register's own search
// applied to every account at once, and the offset the page opens the register at.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "model/enums.h"
#include "repo/transactions.h"
#include "service/ledger/transactions/register_search.h"
#include "support/ledger_rows.h"
#include "support/test_db.h"

namespace fernbook {
namespace {

using testing::LedgerRows;
using testing::TestDb;

// What the register searches for when the text is typed under the default number format.
repo::SearchTerms terms(std::string_view text) {
  return service::searchTerms(text, model::number_format::kCommaDot);
}

std::vector<std::string> idsOf(const Result<std::vector<model::Transaction>>& list) {
  EXPECT_TRUE(list.ok()) << list.error().text();
  std::vector<std::string> out;
  if (list) {
    for (const auto& t : *list) {
      out.push_back(t.ID);
    }
  }
  return out;
}

// Two accounts of one profile with rows of every shape the search tells apart, spread over
// dates so that the accounts interleave, and a second profile with rows the search must never
// return.
class ProfileSearch : public ::testing::Test {
 protected:
  TestDb db;
  LedgerRows rows{*db};
  repo::Transactions repo{*db};
  std::string profile = rows.profile();
  std::string stranger = rows.profile("Studio");
  std::string checking = rows.account(profile, "Checking");
  std::string savings = rows.account(profile, "Savings");
  std::string studio = rows.account(stranger, "Studio account");
  std::string food = rows.category(profile, "Food");
  std::string cafe = rows.category(profile, "Café Latte");

  void SetUp() override {
    rows.tx({.account = checking,
             .amount = -12.5,
             .date = "2024-03-02",
             .description = "Weekly Shop",
             .category = food,
             .party = "Corner Market"});
    rows.tx({.account = savings, .amount = -12.5, .date = "2024-03-05", .description = "Shop"});
    rows.tx({.account = checking, .amount = -3, .date = "2024-01-09", .description = "École"});
    rows.tx({.account = savings, .amount = 4, .date = "2024-02-11", .description = "école refund"});
    rows.tx({.account = checking,
             .amount = -100,
             .date = "2024-02-01",
             .description = "To savings",
             .transferId = "xfer_a"});
    rows.tx({.account = savings,
             .amount = 100,
             .date = "2024-02-01",
             .description = "To savings",
             .transferId = "xfer_a"});
    const auto split = rows.tx({.account = savings,
                                .amount = -30,
                                .date = "2024-04-01",
                                .description = "Market run",
                                .kind = "split_parent"});
    rows.tx({.account = savings,
             .amount = -10,
             .date = "2024-04-01",
             .description = "Morning COFFEE",
             .category = cafe,
             .parent = split});
    rows.tx({.account = savings, .amount = -20, .date = "2024-04-01", .parent = split});
    rows.tx({.account = studio, .amount = -12.5, .date = "2024-03-03", .description = "Shop"});
    rows.tx({.account = studio, .amount = -1, .date = "2024-03-03", .description = "coffee"});
  }

  // The register's search in each account of the profile.
  std::set<std::string> perAccount(const std::string& text) {
    std::set<std::string> out;
    for (const auto& account : {checking, savings}) {
      for (const auto& id : idsOf(repo.listByAccount(account, terms(text), "", 1000, 0))) {
        out.insert(id);
      }
    }
    return out;
  }
};

TEST_F(ProfileSearch, FindsWhatEachAccountsRegisterFindsAndNothingOfAnotherProfile) {
  for (const char* text :
       {"shop", "SHOP", "12.5", "-12.5", "école", "ÉCOLE", "coffee", "café", "market", "corner",
        "food", "savings", "m_rket", "sav%s", "-20", "nothing like this"}) {
    const auto found = idsOf(repo.searchProfile(profile, terms(text), 1000, 0));
    EXPECT_EQ(std::set<std::string>(found.begin(), found.end()), perAccount(text)) << text;
    // In the same order as the plain walk of the profile, newest first.
    EXPECT_EQ(found, idsOf(repo.searchProfileScanning(profile, terms(text), 1000, 0))) << text;
  }
  // Both legs of a transfer are rows of the profile; the parts of a split are found as their
  // parent.
  EXPECT_EQ(idsOf(repo.searchProfile(profile, terms("to savings"), 1000, 0)).size(), 2u);
  EXPECT_EQ(idsOf(repo.searchProfile(profile, terms("coffee"), 1000, 0)).size(), 1u);
  EXPECT_EQ(idsOf(repo.searchProfile(stranger, terms("shop"), 1000, 0)).size(), 1u);
}

TEST_F(ProfileSearch, PagesWalkTheWholeResultNewestFirst) {
  const auto all = idsOf(repo.searchProfile(profile, terms("s"), 1000, 0));
  ASSERT_GE(all.size(), 4u);
  std::vector<std::string> paged;
  for (int offset = 0; offset < static_cast<int>(all.size()); offset += 2) {
    for (const auto& id : idsOf(repo.searchProfile(profile, terms("s"), 2, offset))) {
      paged.push_back(id);
    }
  }
  EXPECT_EQ(paged, all);
}

TEST(RegisterPosition, IsTheRowsOffsetInItsAccountsUnfilteredRegister) {
  TestDb db;
  LedgerRows rows{*db};
  repo::Transactions repo{*db};
  const auto profile = rows.profile();
  const auto account = rows.account(profile);
  const auto other = rows.account(profile, "Other");
  // Days with several rows written in the same second (the identifier breaks the tie), split
  // parents with parts on later and equal dates, and another account's rows in between.
  for (int day = 1; day <= 6; ++day) {
    const std::string date = "2024-05-0" + std::to_string(day);
    for (int i = 0; i < 3; ++i) {
      const auto id = rows.tx({.account = account, .amount = -1.0 * i, .date = date});
      rows.createdAt("transactions", id, "2024-05-01 10:00:00");
    }
    rows.tx({.account = other, .amount = 1, .date = date});
    if (day % 2 == 0) {
      const auto parent =
          rows.tx({.account = account, .amount = -3, .date = date, .kind = "split_parent"});
      rows.tx({.account = account, .amount = -1, .date = date, .parent = parent});
      rows.tx({.account = account, .amount = -2, .date = date, .parent = parent});
    }
  }
  auto listing = repo.listByAccount(account, {}, "", 1000, 0);
  ASSERT_TRUE(listing.ok());
  ASSERT_EQ(listing->size(), 21u);
  for (size_t i = 0; i < listing->size(); ++i) {
    auto position = repo.registerPosition((*listing)[i].ID);
    ASSERT_TRUE(position.ok()) << position.error().text();
    EXPECT_EQ(*position, static_cast<int64_t>(i)) << (*listing)[i].ID;
  }
  // A split part has no place of its own in the register, and an unknown id none at all.
  const auto parent = std::find_if(listing->begin(), listing->end(),
                                   [](const auto& t) { return t.Kind == "split_parent"; });
  ASSERT_NE(parent, listing->end());
  auto parts = repo.listChildren(parent->ID);
  ASSERT_TRUE(parts.ok());
  ASSERT_FALSE(parts->empty());
  EXPECT_FALSE(repo.registerPosition(parts->front().ID).ok());
  EXPECT_FALSE(repo.registerPosition("t_unknown").ok());
}

}  // namespace
}  // namespace fernbook
