// Monthly budgets through the bridge, as the budget screen calls them: carry-forward and what it
// stores, and every way of filling a month.
#include <gtest/gtest.h>

#include "bridge/format_for_frontend.h"
#include "repo/fx.h"
#include "support/bridge_fixture.h"
#include "support/ledger_rows.h"
#include "support/planned_expenses.h"

namespace fernbook {
namespace {

using testing::Bridge;
using Json = model::Json;

class BudgetsBridge : public ::testing::Test {
 protected:
  Bridge bridge;
  testing::LedgerRows rows{bridge.db()};
  std::string profile = rows.profile();
  std::string checking = rows.account(profile);
  // Food (folder) with Groceries and Coffee; Rent at top level.
  std::string food = rows.category(profile, "Food");
  std::string groceries = rows.category(profile, "Groceries", food);
  std::string coffee = rows.category(profile, "Coffee", food);
  std::string rent = rows.category(profile, "Rent");

  Json get(const std::string& category, int year, int month) {
    return bridge.ok("Budgets", "Get", Json::array({category, year, month}));
  }
  void set(const std::string& category, int year, int month, double amount) {
    bridge.ok("Budgets", "Set", Json::array({category, year, month, amount}));
  }
  // The stored row's amount, or null when the month has no row.
  Json stored(const std::string& category, int year, int month) {
    auto row = bridge.db().queryRow(
        "SELECT amount FROM category_budgets WHERE category_id = ? AND year = ? AND month = ?",
        {category, year, month});
    return row ? Json(row->real(0)) : Json(nullptr);
  }
  int64_t rowsOfMonth(int year, int month) {
    return *db::scalarInt(bridge.db(),
                          "SELECT COUNT(*) FROM category_budgets WHERE year = ? AND month = ?",
                          {year, month});
  }
  void spend(const std::string& category, double amount, const std::string& date) {
    rows.tx({.account = checking, .amount = amount, .date = date, .category = category});
  }
};

TEST_F(BudgetsBridge, CarryForwardStoresTheMonthOnFirstRead) {
  set(groceries, 2025, 3, 500);
  EXPECT_EQ(stored(groceries, 2025, 4), nullptr);
  EXPECT_EQ(get(groceries, 2025, 4), 500.0);
  EXPECT_EQ(stored(groceries, 2025, 4), 500.0);

  // April is its own month now: a later change of March no longer reaches it.
  set(groceries, 2025, 3, 600);
  EXPECT_EQ(get(groceries, 2025, 4), 500.0);
  EXPECT_EQ(get(groceries, 2025, 6), 500.0);  // the latest earlier row is April
  EXPECT_EQ(stored(groceries, 2025, 5), nullptr);

  // Across the year boundary.
  set(rent, 2024, 12, 1200);
  EXPECT_EQ(get(rent, 2025, 1), 1200.0);
  EXPECT_EQ(stored(rent, 2025, 1), 1200.0);

  // Without an earlier row the month stores 0; a later row does not reach back.
  set(coffee, 2025, 6, 80);
  EXPECT_EQ(get(coffee, 2025, 5), 0.0);
  EXPECT_EQ(stored(coffee, 2025, 5), 0.0);

  // A row of 0 stops the carry-forward like any other.
  set(groceries, 2025, 7, 0);
  EXPECT_EQ(get(groceries, 2025, 8), 0.0);
}

TEST_F(BudgetsBridge, ClearAllSetsEveryCategoryOfTheProfileToZero) {
  const auto other = rows.profile("Other books");
  const auto elsewhere = rows.category(other, "Elsewhere");
  set(groceries, 2025, 5, 120);
  set(food, 2025, 5, 30);
  set(groceries, 2025, 6, 99);
  set(elsewhere, 2025, 5, 7);

  bridge.ok("Budgets", "ClearAll", Json::array({profile, 2025, 5}));
  for (const auto& id : {food, groceries, coffee, rent}) {
    EXPECT_EQ(stored(id, 2025, 5), 0.0);
  }
  EXPECT_EQ(stored(groceries, 2025, 6), 99.0);
  EXPECT_EQ(stored(elsewhere, 2025, 5), 7.0);
}

TEST_F(BudgetsBridge, CopyFromMonthCopiesEveryCategoryAfterCarryingTheSourceForward) {
  set(groceries, 2025, 1, 300);  // carried into March
  set(food, 2025, 3, 25);        // folders are copied too
  set(rent, 2025, 3, 900);
  set(rent, 2025, 4, 1);  // overwritten

  bridge.ok("Budgets", "CopyFromMonth", Json::array({profile, 2025, 4, 2025, 3}));
  EXPECT_EQ(stored(groceries, 2025, 3), 300.0);  // the source month was materialised
  EXPECT_EQ(stored(groceries, 2025, 4), 300.0);
  EXPECT_EQ(stored(food, 2025, 4), 25.0);
  EXPECT_EQ(stored(rent, 2025, 4), 900.0);
  EXPECT_EQ(stored(coffee, 2025, 4), 0.0);
  EXPECT_EQ(rowsOfMonth(2025, 4), 4);
}

TEST_F(BudgetsBridge, CopyActualsFromMonthRoundsEachLeafsSpendingAndLeavesFoldersAlone) {
  spend(groceries, -10.125, "2025-03-31");
  spend(coffee, -4, "2025-03-01");
  spend(coffee, -6.124, "2025-03-02");
  spend(groceries, -500, "2025-04-01");  // not the source month
  set(food, 2025, 4, 77);
  set(rent, 2025, 4, 900);

  bridge.ok("Budgets", "CopyActualsFromMonth", Json::array({profile, 2025, 4, 2025, 3}));
  EXPECT_EQ(stored(groceries, 2025, 4), 10.13);  // 10.125: the half goes away from zero
  EXPECT_EQ(stored(coffee, 2025, 4), 10.12);     // 10.124
  EXPECT_EQ(stored(rent, 2025, 4), 0.0);         // a leaf without spending
  EXPECT_EQ(stored(food, 2025, 4), 77.0);
}

TEST_F(BudgetsBridge, SpendingCountsOnlyCategorisedOutflowsInTheBaseCurrency) {
  ASSERT_TRUE(repo::Fx(bridge.db())
                  .saveSnapshot({"2025-01-01", {{"usd", 1}, {"eur", 0.5}}, "2025-01-01T00:00:00Z"})
                  .ok());
  const auto euros = rows.account(profile, "Euro card", 0, "eur");
  const auto unknown = rows.account(profile, "Odd", 0, "xyz");
  const auto savings = rows.account(profile, "Savings");
  const auto other = rows.profile("Other books");
  const auto otherAccount = rows.account(other);
  const auto otherCategory = rows.category(other, "Groceries");
  const auto split =
      rows.tx({.account = checking, .amount = -30, .date = "2025-03-05", .kind = "split_parent"});

  spend(groceries, -40, "2025-03-02");
  spend(groceries, 15, "2025-03-03");  // a refund does not reduce spending
  rows.tx({.account = checking,
           .amount = -99,
           .date = "2025-03-04",
           .category = groceries,
           .kind = "adjustment"});
  rows.tx({.account = checking,
           .amount = -12,
           .date = "2025-03-05",
           .category = groceries,
           .parent = split});
  rows.tx({.account = checking,
           .amount = -18,
           .date = "2025-03-05",
           .category = coffee,
           .parent = split});
  rows.tx({.account = checking, .amount = -3, .date = "2025-03-06"});  // uncategorised
  rows.tx({.account = checking,
           .amount = -50,
           .date = "2025-03-07",
           .category = rent,
           .transferId = "tr_1"});  // a categorised transfer leg counts
  rows.tx({.account = savings, .amount = 50, .date = "2025-03-07", .transferId = "tr_1"});
  rows.tx({.account = euros, .amount = -10, .date = "2025-03-08", .category = coffee});
  rows.tx({.account = unknown, .amount = -1000, .date = "2025-03-09", .category = coffee});
  rows.tx(
      {.account = otherAccount, .amount = -700, .date = "2025-03-09", .category = otherCategory});

  bridge.ok("Budgets", "CopyActualsFromMonth", Json::array({profile, 2025, 4, 2025, 3}));
  EXPECT_EQ(stored(groceries, 2025, 4), 52.0);  // 40 + the split part of 12
  EXPECT_EQ(stored(coffee, 2025, 4), 38.0);     // 18 + 10 eur at 2 usd; xyz has no rate
  EXPECT_EQ(stored(rent, 2025, 4), 50.0);
}

TEST_F(BudgetsBridge, FillFromAverageSpendingAveragesTheMonthsBefore) {
  // Three months before February 2025: November, December and January.
  spend(groceries, -30, "2024-11-15");
  spend(groceries, -60, "2025-01-31");
  spend(groceries, -1000, "2024-10-31");  // four months before
  spend(groceries, -1000, "2025-02-01");  // the month itself
  spend(coffee, -10, "2024-12-24");
  set(food, 2025, 2, 5);

  bridge.ok("Budgets", "FillFromAverageSpending", Json::array({profile, 2025, 2, 3}));
  EXPECT_EQ(stored(groceries, 2025, 2), 30.0);  // (30 + 0 + 60) / 3
  EXPECT_EQ(stored(coffee, 2025, 2), 3.33);
  EXPECT_EQ(stored(rent, 2025, 2), 0.0);
  EXPECT_EQ(stored(food, 2025, 2), 5.0);

  // A number of months of 0 or less counts as 1: January alone.
  for (int months : {0, -4}) {
    bridge.ok("Budgets", "FillFromAverageSpending", Json::array({profile, 2025, 2, months}));
    EXPECT_EQ(stored(groceries, 2025, 2), 60.0) << months;
    EXPECT_EQ(stored(coffee, 2025, 2), 0.0) << months;
  }
}

TEST_F(BudgetsBridge, AddPlannedExpensesAddsTheMonthsPlannedAmountsOnTop) {
  ASSERT_TRUE(repo::Fx(bridge.db())
                  .saveSnapshot({"2025-01-01", {{"usd", 1}, {"eur", 0.5}}, "2025-01-01T00:00:00Z"})
                  .ok());
  auto plan = [&](const std::string& category, const char* kind, const Json& cadence, double amount,
                  const char* currency, const char* startsOn) {
    testing::savePlan(bridge, {.profile = profile,
                               .category = category,
                               .kind = kind,
                               .cadence = cadence,
                               .amount = amount,
                               .currency = currency,
                               .startsOn = startsOn});
  };
  set(groceries, 2025, 5, 200);
  set(rent, 2025, 1, 100);  // carried into May before the planned amount is added
  plan(groceries, "recurring", "monthly", 50, "usd", "2025-01-10");
  plan(rent, "one_time", nullptr, 150, "eur", "2025-05-20");      // 300 usd
  plan(coffee, "one_time", nullptr, 999, "usd", "2025-06-01");    // another month
  plan(coffee, "recurring", "weekly", 999, "xyz", "2025-01-01");  // no rate: counts 0

  bridge.ok("Budgets", "AddPlannedExpenses", Json::array({profile, 2025, 5}));
  EXPECT_EQ(stored(groceries, 2025, 5), 250.0);
  EXPECT_EQ(stored(rent, 2025, 5), 400.0);
  EXPECT_EQ(stored(coffee, 2025, 5), nullptr);
  bridge.ok("Budgets", "AddPlannedExpenses", Json::array({profile, 2025, 5}));
  EXPECT_EQ(stored(groceries, 2025, 5), 300.0);
  EXPECT_EQ(stored(rent, 2025, 5), 700.0);
}

TEST_F(BudgetsBridge, AnUnknownProfileFailsWithTheGenericMessage) {
  const std::pair<const char*, Json> calls[] = {
      {"CopyActualsFromMonth", Json::array({"ws_missing", 2025, 4, 2025, 3})},
      {"FillFromAverageSpending", Json::array({"ws_missing", 2025, 4, 3})},
      {"AddPlannedExpenses", Json::array({"ws_missing", 2025, 4})},
  };
  for (const auto& [operation, args] : calls) {
    EXPECT_EQ(bridge.fails("Budgets", operation, args), bridge::kGenericMessage) << operation;
  }
}

}  // namespace
}  // namespace fernbook
