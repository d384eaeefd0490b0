// AccountView and AssetView through the bridge.
#include <gtest/gtest.h>

#include "dates/dates.h"
#include "service/views/views_fixture.h"

namespace fernbook {
namespace {

using testing::Json;

// Checks the account page, its register, the search across accounts and the asset page by calling
// the bridge and comparing the JSON that comes back. SetUp writes one small book before each test;
// header and page wrap the two AccountView reads used most, and the other calls go to the bridge
// directly. The register is expected newest first, so tests pick rows by index: 0 is the split of
// day 5 and 5 is the row of the month before. Dates follow today because the header call takes no
// month argument.
constexpr const char* kGeneric = "Something went wrong. Please try again.";

// A usd profile with rates of 1.25 usd per eur and none for "zzz". Checking (usd, 1000)
// holds one row on each of the first five days of the current month and one row of the
// month before; Euro (eur, 100) holds the other leg of a transfer.
class AccountViewTest : public testing::ViewsTest {
 protected:
  // Ids returned by the fixture helpers. SetUp fills them anew for each test, since gtest builds a
  // fresh fixture object every time.
  std::string p, checking, euro, mystery, groceries;
  std::string splitParent;

  void SetUp() override {
    // A rate is the number of units that one usd buys, so 0.8 for eur gives 1 / 0.8 = 1.25 usd per
    // eur.
    rates({{"usd", 1}, {"eur", 0.8}});
    p = profile("Household", "usd");
    checking = account(p, {.name = "Checking", .startingBalance = 1000});
    euro = account(p, {.name = "Euro", .currency = "eur", .startingBalance = 100});
    mystery = account(p, {.name = "Mystery", .currency = "zzz", .startingBalance = 10});
    groceries = rows.category(p, "Groceries", std::nullopt, "#0f0");
    const std::string salary = rows.category(p, "Salary");
    const std::string today = dates::today();
    const int year = std::stoi(today.substr(0, 4));
    const int month = std::stoi(today.substr(5, 2));
    // Days 1 to 5 exist in every month but can lie ahead when the test runs early in one. The
    // expected figures count them all the same, so the month's totals must not stop at today.
    const auto day = [&](int d) { return dates::formatDate(year, month, d); };
    const auto before = dates::prevMonth(year, month);

    rows.tx({.account = checking,
             .amount = -500,
             .date = dates::formatDate(before.year, before.month, 15),
             .category = groceries});
    rows.tx({.account = checking, .amount = -50, .date = day(1)});
    rows.tx(
        {.account = checking, .amount = 200, .date = day(2), .category = salary, .imported = true});
    // The adjustment moves the balance but not the inflow: counting it there would give 1199
    // instead of 200.
    rows.tx({.account = checking, .amount = 999, .date = day(3), .kind = "adjustment"});
    transfer(checking, -30, euro, 24, day(4));
    // The empty category leaves the second part uncategorised, which is what makes the whole split
    // count as uncategorised although its first part has a category.
    splitParent = split(checking, day(5), {{-60, groceries}, {-40, ""}});
  }

  Json header(const std::string& account) {
    return bridge.ok("AccountView", "Header", Json::array({account}));
  }
  // Reads the register of checking only. Empty search and status texts filter nothing; limit and
  // offset count top-level rows, so the parts of a split take no place of their own in a page.
  Json page(const std::string& search, const std::string& status, int limit, int offset) {
    return bridge.ok("AccountView", "Transactions",
                     Json::array({checking, search, status, limit, offset}));
  }
};

TEST_F(AccountViewTest, HeaderOfAnAccountInTheBaseCurrency) {
  const Json h = header(checking);
  EXPECT_EQ(h["account"]["id"], checking);
  // The sum is 1519. The split enters once, as its parts' -100; adding its parent as well would
  // give 1419.
  EXPECT_EQ(h["account"]["balance"], 1000 - 500 - 50 + 200 + 999 - 30 - 60 - 40.0);
  EXPECT_EQ(h["balance_in_base"], h["account"]["balance"]);
  EXPECT_EQ(h["has_rate"], true);
  EXPECT_EQ(h["base_currency"], "usd");
  EXPECT_EQ(h["rate_text"], "");
  // The adjustment counts in neither; the transfer leg and the split's parts do.
  EXPECT_EQ(h["inflow_month"], 200.0);
  EXPECT_EQ(h["outflow_month"], -50 - 30 - 60 - 40.0);
  EXPECT_EQ(h["txn_count"], 6);  // the split parent once, its parts not
  // The salary row is the only one written as imported, and the only one expected to await review.
  EXPECT_EQ(h["unreviewed_count"], 1);
  EXPECT_EQ(h["uncategorized_count"], 2);  // the bare -50 and the split with a bare part
}

TEST_F(AccountViewTest, HeaderConvertsOrSaysThereIsNoRate) {
  const Json eur = header(euro);
  EXPECT_EQ(eur["account"]["balance"], 124.0);
  // 100 to start with plus the transfer's 24 is 124 eur, and 124 * 1.25 = 155 usd.
  EXPECT_NEAR(eur["balance_in_base"].get<double>(), 155, 1e-9);
  EXPECT_EQ(eur["has_rate"], true);
  EXPECT_EQ(eur["rate_text"], "1.2500 usd/eur");
  // The monthly flows stay in the account's own currency: 24 eur, not 30 usd.
  EXPECT_EQ(eur["inflow_month"], 24.0);
  EXPECT_EQ(eur["uncategorized_count"], 0);  // a transfer leg is never uncategorised

  const Json zzz = header(mystery);
  // has_rate tells a missing rate from a real zero: the account holds 10 zzz, yet its base value
  // is 0. The empty rate_text cannot tell, as an account in the base currency has it too.
  EXPECT_EQ(zzz["has_rate"], false);
  EXPECT_EQ(zzz["balance_in_base"], 0.0);
  EXPECT_EQ(zzz["rate_text"], "");
}

TEST_F(AccountViewTest, RegisterFillsSplitsAndTransferCounterparts) {
  const Json all = page("", "", 50, 0);
  ASSERT_EQ(all.size(), 6u);
  const Json& parent = all[0];
  EXPECT_EQ(parent["id"], splitParent);
  ASSERT_EQ(parent["splits"].size(), 2u);
  EXPECT_EQ(parent["splits"][0]["amount"], -60.0);
  EXPECT_EQ(parent["splits"][0]["category_name"], "Groceries");
  EXPECT_EQ(parent["splits"][0]["category_color"], "#0f0");
  EXPECT_EQ(parent["splits"][1]["amount"], -40.0);
  EXPECT_EQ(parent["splits"][1]["category_name"], "");
  EXPECT_EQ(parent["splits"][1]["account_name"], "Checking");
  const Json& leg = all[1];
  EXPECT_EQ(leg["account_name"], "Checking");
  EXPECT_EQ(leg["transfer_account_id"], euro);
  EXPECT_EQ(leg["transfer_account_name"], "Euro");
  // The counterpart's amount is in the counterpart's currency: 30 usd leave checking and 24 eur
  // arrive.
  EXPECT_EQ(leg["transfer_amount"], 24.0);
  EXPECT_TRUE(leg["splits"].is_null());
  EXPECT_EQ(all[5]["category_name"], "Groceries");
  EXPECT_EQ(all[5]["transfer_account_id"], "");
  EXPECT_EQ(all[5]["transfer_amount"], 0.0);
}

TEST_F(AccountViewTest, RegisterPagesAndFilters) {
  const Json all = page("", "", 50, 0);
  ASSERT_EQ(all.size(), 6u);
  // Skipping two rows and taking two must give indexes 2 and 3 of the full list, which holds only
  // if both reads sort alike.
  const Json second = page("", "", 2, 2);
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(second[0]["id"], all[2]["id"]);
  EXPECT_EQ(second[1]["id"], all[3]["id"]);
  // An offset equal to the row count is past the end and gives null, not an empty array.
  EXPECT_TRUE(page("", "", 50, 6).is_null());
  struct Case {
    const char* status;
    size_t rows;
  };
  for (const Case& c :
       {Case{"unreviewed", 1}, Case{"uncategorized", 2}, Case{"all", 6}, Case{"", 6}}) {
    EXPECT_EQ(page("", c.status, 50, 0).size(), c.rows) << c.status;
  }
  // A part's category finds its parent, which comes with both parts.
  const Json found = page("groceries", "uncategorized", 50, 0);
  // Both filters must hold, and here different parts meet them: the first matches the text, the
  // second has no category. Last month's Groceries purchase matches the text but fails the status.
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]["splits"].size(), 2u);
}

TEST_F(AccountViewTest, SearchAcrossAccountsNamesEachRowsAccountAndItsCounterpart) {
  const Json legs = bridge.ok("Transactions", "Search", Json::array({p, "30", 50, 0}));
  // Only the checking leg of the transfer holds "30" (-30); the euro leg is found by its own.
  ASSERT_EQ(legs.size(), 1u);
  EXPECT_EQ(legs[0]["account_id"], checking);
  EXPECT_EQ(legs[0]["account_name"], "Checking");
  EXPECT_EQ(legs[0]["transfer_account_name"], "Euro");
  const Json euroLeg = bridge.ok("Transactions", "Search", Json::array({p, "24", 50, 0}));
  ASSERT_EQ(euroLeg.size(), 1u);
  EXPECT_EQ(euroLeg[0]["account_name"], "Euro");
  EXPECT_EQ(euroLeg[0]["transfer_account_name"], "Checking");
  EXPECT_EQ(euroLeg[0]["transfer_amount"], -30.0);
  // A part's category finds its parent; a blank text finds nothing instead of everything.
  EXPECT_EQ(bridge.ok("Transactions", "Search", Json::array({p, "groceries", 50, 0})).size(), 2u);
  EXPECT_TRUE(bridge.ok("Transactions", "Search", Json::array({p, "  ", 50, 0})).is_null());
  // An unknown profile id gives null here and no error, unlike an unknown account in the register.
  EXPECT_TRUE(
      bridge.ok("Transactions", "Search", Json::array({"ws_other", "30", 50, 0})).is_null());
}

TEST_F(AccountViewTest, RegisterPositionIsTheRowsOffsetInTheUnfilteredRegister) {
  const Json all = page("", "", 50, 0);
  for (size_t i = 0; i < all.size(); ++i) {
    // The call gets only a transaction id, so the account has to come from the row itself.
    // Positions start at 0 and can be passed to page as an offset.
    EXPECT_EQ(bridge.ok("AccountView", "RegisterPosition", Json::array({all[i]["id"]})), i);
  }
  EXPECT_EQ(bridge.fails("AccountView", "RegisterPosition", Json::array({"t_missing"})), kGeneric);
}

TEST_F(AccountViewTest, AssetValueInTheBaseCurrency) {
  const std::string flat = asset(p, 1000, "eur");
  const Json v = bridge.ok("AssetView", "View", Json::array({flat}));
  EXPECT_EQ(v["asset"]["id"], flat);
  EXPECT_NEAR(v["value_in_base"].get<double>(), 1250, 1e-9);
  EXPECT_EQ(v["has_rate"], true);
  EXPECT_EQ(v["base_currency"], "usd");
  const Json none = bridge.ok("AssetView", "View", Json::array({asset(p, 5, "zzz")}));
  EXPECT_EQ(none["value_in_base"], 0.0);
  EXPECT_EQ(none["has_rate"], false);
}

TEST_F(AccountViewTest, MissingAccountsAndAssetsFailWithTheGenericMessage) {
  EXPECT_EQ(bridge.fails("AccountView", "Header", Json::array({"a_missing"})), kGeneric);
  // An unknown account is an error, while a known account with no rows left to show gives null.
  EXPECT_EQ(bridge.fails("AccountView", "Transactions", Json::array({"a_missing", "", "", 50, 0})),
            kGeneric);
  EXPECT_EQ(bridge.fails("AssetView", "View", Json::array({"as_missing"})), kGeneric);
}

}  // namespace
}  // namespace fernbook
