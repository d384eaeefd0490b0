// Reports.CategoryTotals through the bridge, and the report's rules over a category tree.
#include <gtest/gtest.h>

#include "service/views/category_report.h"
#include "service/views/views_fixture.h"

namespace fernbook {
namespace {

using testing::Json;

// Food & Drink (a folder holding rows of its own) over Groceries, Dining out and Coffee;
// Housing and Salary beside it. Rates: 2 usd per eur, none for "zzz".
class CategoryTotals : public testing::ViewsTest {
 protected:
  // Ids of the three accounts, filled in by SetUp: one in the base currency, one in eur that is
  // archived, and one whose currency has no rate.
  std::string p, checking, euro, mystery;
  std::string food, groceries, dining, coffee, housing, salary;

  // Rows are spread so that each rule of the report shifts some figure asserted below. The amounts
  // are small enough to add by hand.
  void SetUp() override {
    rates({{"usd", 1}, {"eur", 0.5}});
    p = profile("Household", "usd");
    checking = account(p, {.name = "Checking"});
    euro = account(p, {.name = "Euro", .currency = "eur", .archived = true});
    mystery = account(p, {.name = "Mystery", .currency = "zzz"});
    food = rows.category(p, "Food & Drink");
    groceries = rows.category(p, "Groceries", food);
    dining = rows.category(p, "Dining out", food);
    coffee = rows.category(p, "Coffee", food);
    housing = rows.category(p, "Housing");
    salary = rows.category(p, "Salary");

    rows.tx({.account = checking, .amount = -50, .date = "2025-01-05", .category = groceries});
    rows.tx({.account = checking, .amount = 20, .date = "2025-01-06", .category = groceries});
    // At 0.5 eur per dollar, 10 eur become 20 usd of spend.
    rows.tx({.account = euro, .amount = -10, .date = "2025-01-07", .category = groceries});
    rows.tx({.account = checking, .amount = -30, .date = "2025-01-08", .category = dining});
    rows.tx({.account = checking, .amount = -4.5, .date = "2025-01-09", .category = coffee});
    rows.tx({.account = checking, .amount = -7, .date = "2025-01-10", .category = food});
    rows.tx({.account = checking, .amount = -1200, .date = "2025-01-01", .category = housing});
    rows.tx({.account = checking, .amount = 3000, .date = "2025-01-31", .category = salary});
    // Without a rate the 99 converts to 0, so Coffee gains a count but no spend.
    rows.tx({.account = mystery, .amount = -99, .date = "2025-01-15", .category = coffee});
    // The parent row of -40 carries no category, so only the parts reach the report: 25 more spend
    // for Groceries, and 15 that bring Housing from 1200 to 1215.
    split(checking, "2025-01-20", {{-25, groceries}, {-15, housing}});
    // Never reported: a transfer leg with a category, an adjustment and rows outside the
    // range; the uncategorised row only when its own row is selected.
    transfer(checking, -100, euro, 50, "2025-01-12", housing);
    rows.tx({.account = checking,
             .amount = 80,
             .date = "2025-01-13",
             .category = salary,
             .kind = "adjustment"});
    rows.tx({.account = checking, .amount = -60, .date = "2025-01-14"});
    // These two rows lie one day outside January on either side. A range bound off by one day
    // would raise the Groceries count above 4.
    rows.tx({.account = checking, .amount = -1, .date = "2024-12-31", .category = groceries});
    rows.tx({.account = checking, .amount = -1, .date = "2025-02-01", .category = groceries});
  }

  // Both ends of the default range are inclusive: Housing has its row on the 1st and Salary on the
  // 31st.
  Json report(const std::vector<std::string>& selected, const std::string& start = "2025-01-01",
              const std::string& end = "2025-01-31") {
    return bridge.ok("Reports", "CategoryTotals", Json::array({p, start, end, selected}));
  }

  // Finds a row by category id, so that tests of the figures don't depend on the sort order. An
  // absent id gives a JSON null, which matches none of the expected figures.
  static Json rowOf(const Json& r, const std::string& id) {
    for (const Json& row : r["rows"]) {
      if (row["category_id"] == id) {
        return row;
      }
    }
    return nullptr;
  }
};

TEST_F(CategoryTotals, EveryCategorySelectedGivesEachItsOwnRow) {
  const Json r = report({food, groceries, dining, coffee, housing, salary});
  EXPECT_EQ(r["currency"], "usd");
  EXPECT_EQ(r["start"], "2025-01-01");
  EXPECT_EQ(r["end"], "2025-01-31");
  ASSERT_EQ(r["rows"].size(), 6u);
  // Salary 3000, Housing -1215, Groceries -75, Dining -30, Food -7, Coffee -4.5 (the row in
  // a currency without a rate counts 0 as income).
  const std::vector<std::string> order = {salary, housing, groceries, dining, food, coffee};
  for (size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(r["rows"][i]["category_id"], order[i]) << i;
  }
  const Json g = rowOf(r, groceries);
  EXPECT_EQ(g["path"], "Food & Drink / Groceries");
  EXPECT_EQ(g["income"], 20.0);
  EXPECT_EQ(g["spend"], 50.0 + 20.0 + 25.0);  // the archived euro account counts
  EXPECT_EQ(g["net"], -75.0);
  // The rows of -50, +20, -10 eur and the split part of -25.
  EXPECT_EQ(g["count"], 4);
  const Json c = rowOf(r, coffee);
  EXPECT_EQ(c["income"], 0.0);
  EXPECT_EQ(c["spend"], 4.5);
  EXPECT_EQ(c["count"], 2);
  EXPECT_EQ(rowOf(r, housing)["spend"], 1215.0);
  EXPECT_EQ(rowOf(r, housing)["path"], "Housing");
  // The totals add up gross income and spend, not the rows' nets: the 20 received under Groceries
  // counts as income beside the salary of 3000.
  EXPECT_EQ(r["total_income"], 3020.0);
  EXPECT_EQ(r["total_spend"], 95.0 + 30 + 4.5 + 7 + 1215);
  EXPECT_EQ(r["net"], 3020.0 - 1351.5);
}

TEST_F(CategoryTotals, TransactionsGoToTheNearestSelectedCategory) {
  const Json folderOnly = report({food});
  ASSERT_EQ(folderOnly["rows"].size(), 1u);
  EXPECT_EQ(folderOnly["rows"][0]["path"], "Food & Drink");
  // Groceries 4, Dining out 1, Coffee 2 and the folder's own row 1, since no subcategory is
  // selected to take them.
  EXPECT_EQ(folderOnly["rows"][0]["count"], 4 + 1 + 2 + 1);
  EXPECT_EQ(folderOnly["rows"][0]["spend"], 95.0 + 30 + 4.5 + 7);

  const Json both = report({food, groceries});
  ASSERT_EQ(both["rows"].size(), 2u);
  EXPECT_EQ(rowOf(both, groceries)["count"], 4);
  // Once Groceries is selected its four rows leave the folder, so no transaction is credited
  // twice: 1 from Dining out, 2 from Coffee and the folder's own.
  EXPECT_EQ(rowOf(both, food)["count"], 4);
  EXPECT_EQ(rowOf(both, food)["spend"], 30 + 4.5 + 7.0);
}

// The row "uncategorized" counts what the categories' rows leave out as having no category,
// by the same rules: split parts without a category but not their parent, neither transfer
// legs (both of this one are uncategorised) nor adjustments. A category the user named
// "Uncategorized" stays a row of its own.
TEST_F(CategoryTotals, TheUncategorizedRowCountsRowsWithoutACategory) {
  const std::string named = rows.category(p, "Uncategorized");
  rows.tx({.account = checking, .amount = -9, .date = "2025-01-16", .category = named});
  rows.tx({.account = checking, .amount = 45, .date = "2025-01-17"});
  rows.tx({.account = euro, .amount = -5, .date = "2025-01-18"});
  split(checking, "2025-01-21", {{-12, ""}, {-3, housing}});
  transfer(checking, -70, euro, 35, "2025-01-22");
  rows.tx({.account = checking, .amount = -2, .date = "2025-01-23", .kind = "adjustment"});
  rows.tx({.account = checking, .amount = -1, .date = "2025-02-02"});

  const std::string uncategorized(service::kUncategorizedId);
  const Json r = report({housing, named, uncategorized});
  const Json u = rowOf(r, uncategorized);
  ASSERT_TRUE(u.is_object()) << r.dump();
  EXPECT_EQ(u["name"], "Uncategorized");
  EXPECT_EQ(u["path"], "Uncategorized");
  EXPECT_EQ(u["color"], "");
  EXPECT_EQ(u["income"], 45.0);
  EXPECT_EQ(u["spend"], 60.0 + 10 + 12);  // the euro row converted, the split's own part
  EXPECT_EQ(u["net"], 45.0 - 82);
  EXPECT_EQ(u["count"], 4);
  EXPECT_EQ(rowOf(r, named)["spend"], 9.0);
  EXPECT_EQ(rowOf(r, housing)["spend"], 1218.0);
  EXPECT_EQ(r["total_spend"], 82.0 + 9 + 1218);

  // Not selected, it is not reported, as before.
  EXPECT_TRUE(rowOf(report({housing, named}), uncategorized).is_null());
  // Alone, the row is the whole report.
  const Json alone = report({uncategorized});
  ASSERT_EQ(alone["rows"].size(), 1u);
  EXPECT_EQ(alone["total_income"], 45.0);
}

// A row whose category is no longer the profile's (written by another tool) is credited to
// the uncategorised row, as the dashboard and the budget count it.
TEST_F(CategoryTotals, ARowOfAMissingCategoryCountsAsUncategorized) {
  ASSERT_TRUE(bridge.db().execScript("PRAGMA foreign_keys = OFF").ok());
  rows.tx({.account = checking, .amount = -8, .date = "2025-01-19", .category = "c_gone"});
  ASSERT_TRUE(bridge.db().execScript("PRAGMA foreign_keys = ON").ok());
  const Json u = rowOf(report({std::string(service::kUncategorizedId)}), "uncategorized");
  EXPECT_EQ(u["spend"], 60.0 + 8);
  EXPECT_EQ(u["count"], 2);
}

// Housing is selected but has no transactions in 2026, so it gets no row at all rather than one
// filled with zeros.
TEST_F(CategoryTotals, AReportWithNothingCountedIsEmpty) {
  const Json r = report({housing}, "2026-01-01", "2026-12-31");
  EXPECT_EQ(r["rows"], Json::array());
  EXPECT_EQ(r["total_income"], 0.0);
  EXPECT_EQ(r["net"], 0.0);
}

// Each accumulator is {income, spend, count}. The nets are -300, 300 and 120: the sign is ignored
// for the order, so a and b tie and the name puts a first.
TEST(CategoryReport, RowsAreOrderedByAbsoluteNetThenName) {
  service::CategoriesById categories;
  for (const char* name : {"b", "a", "c"}) {
    categories[name] = model::Category{name, "ws", std::nullopt, name, "#000", false};
  }
  const auto rows =
      service::reportRows(categories, {{"a", {0, 300, 1}}, {"b", {300, 0, 1}}, {"c", {120, 0, 1}}});
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].Name, "a");
  EXPECT_EQ(rows[0].Net, -300);
  EXPECT_EQ(rows[1].Name, "b");
  EXPECT_EQ(rows[2].Name, "c");
}

TEST(CategoryReport, RoundsEachFigureToCentsHalvesAwayFromZero) {
  service::CategoriesById categories{
      {"a", model::Category{"a", "ws", std::nullopt, "A", "", false}}};
  // 10.125 is exact in binary, so it is a true half and shows the rounding direction.
  const auto rows = service::reportRows(categories, {{"a", {10.125, 0.004, 3}}});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].Income, 10.13);
  EXPECT_EQ(rows[0].Spend, 0);
  // The net comes from the rounded figures, 10.13 - 0. Rounding the raw difference of 10.121 would
  // give 10.12 and a row that doesn't add up.
  EXPECT_EQ(rows[0].Net, 10.13);
}

// A stored tree with a loop (a → b → a) or a lost parent must neither hang nor credit a
// category that was not selected.
TEST(CategoryReport, WalksEndOnLoopsAndMissingParents) {
  service::CategoriesById categories;
  categories["a"] = model::Category{"a", "ws", "b", "A", "", false};
  categories["b"] = model::Category{"b", "ws", "a", "B", "", false};
  categories["c"] = model::Category{"c", "ws", "gone", "C", "", false};
  // The walk goes from a to b and back to a without meeting x, so it has to notice the repeat and
  // give up.
  EXPECT_EQ(service::creditedCategory(categories, {"x"}, "a"), std::nullopt);
  EXPECT_EQ(service::creditedCategory(categories, {"b"}, "a"), "b");
  EXPECT_EQ(service::creditedCategory(categories, {"x"}, "c"), std::nullopt);
  // A category is checked against the selection before its parent is looked up, so a lost parent
  // doesn't matter here.
  EXPECT_EQ(service::creditedCategory(categories, {"c"}, "c"), "c");
  // Each category of the loop appears once in the path, and a parent that can't be found is left
  // out of it.
  EXPECT_EQ(service::categoryPath(categories, categories["a"]), "B / A");
  EXPECT_EQ(service::categoryPath(categories, categories["c"]), "C");
}

// The caller sees only the general text, without the id that was not found.
TEST_F(CategoryTotals, AnUnknownProfileFailsWithTheGenericMessage) {
  EXPECT_EQ(bridge.fails("Reports", "CategoryTotals",
                         Json::array({"ws_missing", "2025-01-01", "2025-01-31", {food}})),
            "Something went wrong. Please try again.");
}

}  // namespace
}  // namespace fernbook
