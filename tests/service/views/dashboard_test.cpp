// Dashboard.View and the category dialog's Dashboard.CategoryTransactions through the bridge on
// small books whose figures are worked out by hand.
#include <gtest/gtest.h>

#include <map>

#include "service/views/views_fixture.h"

namespace fernbook {
namespace {

using testing::Json;

class DashboardView : public testing::ViewsTest {
 protected:
  Json view(const std::string& profile, int year, int month) {
    return bridge.ok("Dashboard", "View", Json::array({profile, year, month}));
  }
  Json categoryRows(const std::string& profile, int year, int month, const std::string& category) {
    return bridge.ok("Dashboard", "CategoryTransactions",
                     Json::array({profile, year, month, category}));
  }
};

// Rates: 2 usd per eur; "zzz" has no rate. Accounts: Checking usd 1000, Card (credit card)
// usd 0, Euro eur 100, Old usd 500 (archived), Mystery zzz 50; an asset of 1000 eur.
TEST_F(DashboardView, MonthFiguresFromEveryKindOfRow) {
  rates({{"usd", 1}, {"eur", 0.5}});
  const std::string p = profile("Household", "usd");
  const std::string checking = account(p, {.name = "Checking", .startingBalance = 1000});
  const std::string card = account(p, {.name = "Card", .type = "credit_card"});
  const std::string euro = account(p, {.name = "Euro", .currency = "eur", .startingBalance = 100});
  const std::string old = account(p, {.name = "Old", .startingBalance = 500, .archived = true});
  const std::string mystery =
      account(p, {.name = "Mystery", .currency = "zzz", .startingBalance = 50});
  asset(p, 1000, "eur");
  const std::string food = rows.category(p, "Food & Drink", std::nullopt, "#f00");
  const std::string groceries = rows.category(p, "Groceries", food, "#0f0");
  const std::string housing = rows.category(p, "Housing", std::nullopt, "#00f");

  rows.tx({.account = card, .amount = -30, .date = "2024-12-31"});
  rows.tx({.account = checking, .amount = -400, .date = "2025-02-10", .category = housing});
  rows.tx({.account = card, .amount = -200, .date = "2025-03-10", .category = groceries});
  rows.tx({.account = checking, .amount = -50, .date = "2025-03-31"});
  rows.tx({.account = checking, .amount = -70, .date = "2025-04-01"});
  rows.tx({.account = checking, .amount = 15, .date = "2025-03-05", .category = groceries});
  transfer(checking, -300, euro, 150, "2025-03-12");
  transfer(checking, -100, euro, 50, "2025-03-14", housing);
  rows.tx({.account = checking, .amount = 25, .date = "2025-03-20", .kind = "adjustment"});
  split(checking, "2025-03-15", {{-60, groceries}, {-30, housing}});
  rows.tx({.account = old, .amount = -40, .date = "2025-03-25", .category = groceries});
  rows.tx({.account = euro, .amount = -20, .date = "2025-03-08", .category = groceries});
  rows.tx({.account = mystery, .amount = -10, .date = "2025-03-09", .category = groceries});

  const Json d = view(p, 2025, 3);
  // Checking 100, Card -230, Euro 280 eur, Mystery 40 zzz (no rate), the asset 1000 eur.
  EXPECT_EQ(d["net_worth"], 2430.0);
  EXPECT_EQ(d["total_assets"], 2660.0);
  EXPECT_EQ(d["total_liabilities"], -230.0);
  // February: Checking 600, Card -30, Euro 100 eur, the asset.
  EXPECT_EQ(d["net_worth_delta"], 2430.0 - 2770.0);
  // Card 200, uncategorised 50, the categorised transfer leg 100, split parts 60 and 30, the
  // euro purchase 40; the refund is income, the adjustment, the plain transfer and the
  // archived account count nothing, the purchase without a rate counts 0.
  EXPECT_EQ(d["month_spend"], 480.0);
  EXPECT_EQ(d["month_income"], 15.0);
  EXPECT_EQ(d["profile"]["id"], p);

  const Json& byCategory = d["spend_by_category"];
  ASSERT_EQ(byCategory.size(), 2u);
  EXPECT_EQ(byCategory[0]["category_id"], food);
  EXPECT_EQ(byCategory[0]["name"], "Food & Drink");
  EXPECT_EQ(byCategory[0]["color"], "#f00");
  EXPECT_EQ(byCategory[0]["amount"], 300.0);
  EXPECT_FALSE(byCategory[0].contains("transactions"));  // read when its dialog opens
  // The category's rows: its sub-categories', split parts and the euro purchase included; the
  // archived account's and the refund are not.
  const Json foodRows = categoryRows(p, 2025, 3, food);
  ASSERT_EQ(foodRows.size(), 3u);
  EXPECT_EQ(foodRows[0]["date"], "2025-03-15");
  EXPECT_EQ(foodRows[0]["amount"], -60.0);
  EXPECT_EQ(foodRows[0]["category_name"], "Groceries");
  EXPECT_EQ(foodRows[0]["category_color"], "#0f0");
  EXPECT_EQ(foodRows[1]["account_name"], "Card");
  EXPECT_EQ(foodRows[2]["account_name"], "Euro");
  EXPECT_EQ(foodRows[2]["amount"], -40.0);  // in the base currency
  EXPECT_TRUE(foodRows[2]["splits"].is_null());
  EXPECT_EQ(byCategory[1]["name"], "Housing");
  EXPECT_EQ(byCategory[1]["amount"], 130.0);
  const Json housingRows = categoryRows(p, 2025, 3, housing);
  ASSERT_EQ(housingRows.size(), 2u);  // February's row belongs to February
  const Json& leg = housingRows[1];
  EXPECT_EQ(leg["amount"], -100.0);
  EXPECT_EQ(leg["transfer_account_id"], euro);
  EXPECT_EQ(leg["transfer_account_name"], "Euro");
  EXPECT_EQ(leg["transfer_amount"], 50.0);
  EXPECT_TRUE(leg["transfer_category_id"].is_null());
  // The uncategorised purchase is the rest of the month's spending, on its own.
  const Json& uncategorized = d["uncategorized_spend"];
  EXPECT_EQ(uncategorized["amount"], 50.0);
  const Json uncategorizedRows = categoryRows(p, 2025, 3, "");
  ASSERT_EQ(uncategorizedRows.size(), 1u);
  EXPECT_EQ(uncategorizedRows[0]["date"], "2025-03-31");
  EXPECT_EQ(uncategorizedRows[0]["account_name"], "Checking");
  EXPECT_EQ(uncategorizedRows[0]["category_name"], "");
  // A sub-category is no entry of its own, and another month has its own rows.
  EXPECT_TRUE(categoryRows(p, 2025, 3, groceries).is_null());
  EXPECT_EQ(categoryRows(p, 2025, 2, housing).size(), 1u);

  // The twelve newest top-level rows, amounts as stored: the archived account's row, the
  // adjustment, the split parent and transfer legs included.
  const Json& recent = d["recent_transactions"];
  ASSERT_EQ(recent.size(), 12u);
  EXPECT_EQ(recent[0]["date"], "2025-04-01");
  EXPECT_EQ(recent[0]["account_name"], "Checking");
  EXPECT_EQ(recent[2]["account_name"], "Old");
  EXPECT_EQ(recent[4]["kind"], "split_parent");
  EXPECT_EQ(recent[11]["date"], "2025-03-08");
  EXPECT_EQ(recent[11]["amount"], -20.0);
  for (const Json& r : recent) {
    if (r["amount"] == 150.0) {
      EXPECT_EQ(r["transfer_account_name"], "Checking");
      EXPECT_EQ(r["transfer_amount"], -300.0);
    }
    EXPECT_TRUE(r["parent_transaction_id"].is_null());
  }

  // Twelve months across the year boundary, the month last.
  const Json& history = d["history"];
  const Json& flows = d["spend_income_history"];
  ASSERT_EQ(history.size(), 12u);
  ASSERT_EQ(flows.size(), 12u);
  EXPECT_EQ(history[0]["month"], "Apr '24");
  EXPECT_EQ(history[8]["month"], "Dec '24");
  EXPECT_EQ(history[9]["month"], "Jan '25");
  EXPECT_EQ(history[11]["month"], "Mar '25");
  const double nets[] = {3200, 3200, 3200, 3200, 3200, 3200, 3200, 3200, 3170, 3170, 2770, 2430};
  for (size_t i = 0; i < 12; ++i) {
    EXPECT_EQ(history[i]["net"], nets[i]) << i;
    EXPECT_EQ(flows[i]["month"], history[i]["month"]);
  }
  EXPECT_EQ(flows[8]["spend"], 30.0);
  EXPECT_EQ(flows[10]["spend"], 400.0);
  EXPECT_EQ(flows[11]["spend"], 480.0);
  EXPECT_EQ(flows[11]["income"], 15.0);
  EXPECT_EQ(flows[7]["spend"], 0.0);
}

// Each entry shows the top-level category's own budget row, carried forward from the latest
// earlier month; a folder's children's budgets are not summed into it.
TEST_F(DashboardView, BudgetsAreTheTopLevelCategorysOwnCarriedForward) {
  const std::string p = profile("Household", "usd");
  const std::string checking = account(p, {.startingBalance = 2000});
  const std::string food = rows.category(p, "Food & Drink");
  const std::string groceries = rows.category(p, "Groceries", food);
  const std::string housing = rows.category(p, "Housing");
  const auto setBudget = [&](const std::string& category, int month, double amount) {
    bridge.ok("Budgets", "Set", Json::array({category, 2025, month, amount}));
  };
  setBudget(housing, 1, 800);
  setBudget(groceries, 3, 250);
  setBudget(housing, 4, 999);  // a later month reaches nothing earlier
  rows.tx({.account = checking, .amount = -500, .date = "2025-03-01", .category = housing});
  rows.tx({.account = checking, .amount = -40, .date = "2025-03-02", .category = groceries});

  const auto budgetsIn = [&](const Json& d) {
    std::map<std::string, double> out;
    for (const Json& entry : d["spend_by_category"]) {
      out[entry["category_id"]] = entry["budget"];
    }
    return out;
  };
  const std::map<std::string, double> expected{{housing, 800.0}, {food, 0.0}};
  EXPECT_EQ(budgetsIn(view(p, 2025, 3)), expected);
  // The first read stored March's carried-forward row: a later edit of January no longer
  // reaches it.
  setBudget(housing, 1, 900);
  EXPECT_EQ(budgetsIn(view(p, 2025, 3)), expected);
}

TEST_F(DashboardView, RowsOnTheMonthsLastDayCountAndLaterOnesDoNot) {
  const std::string p = profile("Household", "usd");
  const std::string checking = account(p, {.startingBalance = 100});
  rows.tx({.account = checking, .amount = -10, .date = "2025-02-28"});
  rows.tx({.account = checking, .amount = -20, .date = "2025-03-01"});
  const Json feb = view(p, 2025, 2);
  EXPECT_EQ(feb["net_worth"], 90.0);
  EXPECT_EQ(feb["month_spend"], 10.0);
  EXPECT_EQ(view(p, 2025, 3)["net_worth"], 70.0);
}

double slicesTotal(const Json& d) {
  double total = d["uncategorized_spend"]["amount"].get<double>();
  for (const Json& entry : d["spend_by_category"]) {
    total += entry["amount"].get<double>();
  }
  return total;
}

// Spending without a category is a slice of its own beside the categories, so the slices add
// up to the month's spending; a category the user named "Uncategorized" is still a category.
// Income, a plain transfer and an uncategorised refund count in no slice.
TEST_F(DashboardView, UncategorisedSpendingCompletesTheSlices) {
  rates({{"usd", 1}, {"eur", 0.5}});
  const std::string p = profile("Household", "usd");
  const std::string checking = account(p, {.startingBalance = 1000});
  const std::string euro = account(p, {.name = "Euro", .currency = "eur"});
  const std::string named = rows.category(p, "Uncategorized", std::nullopt, "#123456");
  const std::string food = rows.category(p, "Food");
  rows.tx({.account = checking, .amount = -12.5, .date = "2025-03-02", .category = food});
  rows.tx({.account = checking, .amount = -7.25, .date = "2025-03-03", .category = named});
  rows.tx({.account = checking, .amount = -30, .date = "2025-03-04"});
  rows.tx({.account = euro, .amount = -10, .date = "2025-03-09"});
  rows.tx({.account = checking, .amount = 2000, .date = "2025-03-01", .category = food});
  rows.tx({.account = checking, .amount = 5, .date = "2025-03-06"});
  transfer(checking, -300, euro, 150, "2025-03-12");
  split(checking, "2025-03-15", {{-40, food}, {-15, ""}});

  const Json d = view(p, 2025, 3);
  EXPECT_EQ(d["month_spend"], 12.5 + 7.25 + 30 + 20 + 40 + 15);
  EXPECT_DOUBLE_EQ(slicesTotal(d), d["month_spend"].get<double>());
  const Json& uncategorized = d["uncategorized_spend"];
  EXPECT_EQ(uncategorized["amount"], 65.0);
  const Json uncategorizedRows = categoryRows(p, 2025, 3, "");
  ASSERT_EQ(uncategorizedRows.size(), 3u);
  EXPECT_EQ(uncategorizedRows[0]["date"], "2025-03-15");  // the split part
  EXPECT_EQ(uncategorizedRows[1]["amount"], -20.0);       // in the base currency
  EXPECT_EQ(uncategorizedRows[2]["date"], "2025-03-04");
  // The category named "Uncategorized" keeps its own rows.
  ASSERT_EQ(categoryRows(p, 2025, 3, named).size(), 1u);
  EXPECT_EQ(categoryRows(p, 2025, 3, named)[0]["amount"], -7.25);
  std::map<std::string, double> byId;
  for (const Json& entry : d["spend_by_category"]) {
    byId[entry["category_id"]] = entry["amount"];
  }
  EXPECT_EQ(byId, (std::map<std::string, double>{{food, 52.5}, {named, 7.25}}));

  // A month with nothing uncategorised has an empty slice.
  const Json feb = view(p, 2025, 2);
  EXPECT_EQ(feb["uncategorized_spend"]["amount"], 0.0);
  EXPECT_TRUE(categoryRows(p, 2025, 2, "").is_null());
}

TEST_F(DashboardView, AProfileWithoutTransactionsHasZerosAndTwelveMonths) {
  const std::string p = profile("Empty", "usd");
  const Json d = view(p, 2025, 3);
  EXPECT_TRUE(d["spend_by_category"].is_null());
  EXPECT_TRUE(d["recent_transactions"].is_null());
  EXPECT_EQ(d["net_worth"], 0.0);
  EXPECT_EQ(d["net_worth_delta"], 0.0);
  EXPECT_EQ(d["month_spend"], 0.0);
  ASSERT_EQ(d["history"].size(), 12u);
  ASSERT_EQ(d["spend_income_history"].size(), 12u);
}

TEST_F(DashboardView, AnUnknownProfileFailsWithTheGenericMessage) {
  EXPECT_EQ(bridge.fails("Dashboard", "View", Json::array({"ws_missing", 2025, 3})),
            "Something went wrong. Please try again.");
}

}  // namespace
}  // namespace fernbook
