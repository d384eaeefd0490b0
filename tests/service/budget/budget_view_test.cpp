// The budget view through the bridge: the tree's rows, roll-up, order and totals, planned amounts
// in other currencies, and the entry lists.
#include "service/budget/budget_view.h"

#include <gtest/gtest.h>

#include <map>

#include "bridge/format_for_frontend.h"
#include "repo/fx.h"
#include "support/bridge_fixture.h"
#include "support/ledger_rows.h"
#include "support/planned_expenses.h"

namespace fernbook {
namespace {

using testing::Bridge;
using Json = model::Json;

// The members initialise in declaration order and build on one another: the row helper needs the
// bridge's database, and the profile and account are written through the helper. Categories,
// budgets and transactions come from that helper, while planned expenses and the view go through
// the bridge.
class BudgetViewBridge : public ::testing::Test {
 protected:
  Bridge bridge;
  testing::LedgerRows rows{bridge.db()};
  std::string profile = rows.profile();
  std::string checking = rows.account(profile);

  // A rate is the number of units that equal one usd, so converting divides by it: 10 eur / 0.5 =
  // 20 usd.
  void SetUp() override {
    // 1 eur is worth 2 usd; "xyz" has no rate.
    ASSERT_TRUE(
        repo::Fx(bridge.db())
            .saveSnapshot({"2025-01-01", {{"usd", 1}, {"eur", 0.5}}, "2025-01-01T00:00:00Z"})
            .ok());
  }

  Json view(const std::string& profileId, int year, int month) {
    return bridge.ok("BudgetView", "View", Json::array({profileId, year, month}));
  }

  // A one-time expense passes nullptr as its cadence, which becomes a JSON null. The start date is
  // a plain string, so a test can also store one that is no date.
  void plan(const std::string& category, const char* name, const char* kind, const Json& cadence,
            double amount, const char* currency, const std::string& startsOn) {
    testing::savePlan(bridge, {.profile = profile,
                               .category = category,
                               .name = name,
                               .kind = kind,
                               .cadence = cadence,
                               .amount = amount,
                               .currency = currency,
                               .startsOn = startsOn});
  }
};

// The tree combines a folder with a budget of its own, a folder inside a folder, leaves without
// any figures and a leaf at top level. May 2025 is the month read.
TEST_F(BudgetViewBridge, RowsRollUpTheTreeDepthFirstInNameOrder) {
  // Home > Bills > {Power, Water}, Home > Garden; fruit > {banana, Apple, cherry}; Travel.
  const auto home = rows.category(profile, "Home");
  const auto bills = rows.category(profile, "Bills", home);
  const auto power = rows.category(profile, "Power", bills);
  const auto water = rows.category(profile, "Water", bills);
  const auto garden = rows.category(profile, "Garden", home);
  const auto fruit = rows.category(profile, "fruit");
  rows.category(profile, "banana", fruit);
  rows.category(profile, "Apple", fruit);
  rows.category(profile, "cherry", fruit);
  const auto travel = rows.category(profile, "Travel");
  // A category whose parent belongs to another profile is reached from no top-level row.
  const auto other = rows.profile("Other books");
  // The inner call runs first and creates the foreign parent; Stray itself belongs to this
  // profile.
  rows.category(profile, "Stray", rows.category(other, "Elsewhere"));

  rows.budget(power, 2025, 5, 100);
  rows.budget(water, 2025, 5, 50);
  rows.budget(home, 2025, 5, 10);   // a folder's own row counts in its budget
  rows.budget(travel, 2025, 4, 5);  // carried forward into May
  // The first and the last day of May both count: 30 + 25.5 = 55.5 for Power.
  rows.tx({.account = checking, .amount = -30, .date = "2025-05-01", .category = power});
  rows.tx({.account = checking, .amount = -25.5, .date = "2025-05-31", .category = power});
  rows.tx({.account = checking, .amount = -70, .date = "2025-05-10", .category = water});
  rows.tx({.account = rows.account(profile, "Euro card", 0, "eur"),
           .amount = -10,
           .date = "2025-05-11",
           .category = travel});
  plan(garden, "Fence", "one_time", nullptr, 300, "usd", "2025-05-20");
  plan(garden, "Shed", "one_time", nullptr, 900, "usd", "2025-06-20");  // another month
  // Planned amounts are converted as well, so 20 eur give 40. The xyz plan below has no rate and
  // adds 0 instead of failing the view.
  plan(power, "Meter", "recurring", "monthly", 20, "eur", "2025-01-15");
  plan(water, "Softener", "recurring", "monthly", 100, "xyz", "2025-01-15");

  const Json v = view(profile, 2025, 5);
  struct Row {
    const char* name;
    int depth;
    const char* parent;  // name, or nullptr at top level
    const char* kind;
    double budget, recurring, spent, remaining;
  };
  // A folder's figures are its own plus its children's: Home's budget is 10 + 150 + 0 = 160 and
  // its recurring amount 40 + 300 = 340. What remains is budget minus spent, 160 - 125.5 = 34.5;
  // planned amounts are not taken off. Siblings sort without regard to case, so fruit precedes
  // Home, where a byte comparison would put capitals first.
  const Row want[] = {
      {"fruit", 0, nullptr, "summary", 0, 0, 0, 0},
      {"Apple", 1, "fruit", "category", 0, 0, 0, 0},
      {"banana", 1, "fruit", "category", 0, 0, 0, 0},
      {"cherry", 1, "fruit", "category", 0, 0, 0, 0},
      {"Home", 0, nullptr, "summary", 160, 340, 125.5, 34.5},
      {"Bills", 1, "Home", "summary", 150, 40, 125.5, 24.5},
      {"Power", 2, "Bills", "category", 100, 40, 55.5, 44.5},
      {"Water", 2, "Bills", "category", 50, 0, 70, -20},
      {"Garden", 1, "Home", "category", 0, 300, 0, 0},
      {"Travel", 0, nullptr, "category", 5, 0, 20, -15},
  };
  // Stops on a wrong count, since the loop below indexes both lists by the same position. Stray
  // would show up as an eleventh row.
  ASSERT_EQ(v["rows"].size(), std::size(want));
  std::map<std::string, std::string> idOf;
  // Parents are expected by name but answered by id, so the ids are collected first. This needs
  // every row here to have a different name.
  for (const Json& r : v["rows"]) {
    idOf[r["name"]] = r["category_id"];
  }
  for (size_t i = 0; i < std::size(want); ++i) {
    const Json& r = v["rows"][i];
    const Row& w = want[i];
    EXPECT_EQ(r["name"], w.name) << i;
    EXPECT_EQ(r["row_id"], r["category_id"]) << w.name;
    EXPECT_EQ(r["depth"], w.depth) << w.name;
    EXPECT_EQ(r["parent_id"], w.parent ? Json(idOf[w.parent]) : Json(nullptr)) << w.name;
    EXPECT_EQ(r["kind"], w.kind) << w.name;
    // Only leaves are editable; Home is not, although it has a budget row of its own.
    EXPECT_EQ(r["editable"], std::string(w.kind) == "category") << w.name;
    EXPECT_EQ(r["color"], "#123456") << w.name;
    EXPECT_EQ(r["budget"], w.budget) << w.name;
    EXPECT_EQ(r["recurring"], w.recurring) << w.name;
    EXPECT_EQ(r["spent"], w.spent) << w.name;
    EXPECT_EQ(r["remaining"], w.remaining) << w.name;
  }
  // Only top-level rows are added, because folders already contain their children: 0 + 160 + 5 =
  // 165 budgeted and 0 + 125.5 + 20 = 145.5 spent.
  EXPECT_EQ(v["total_budget"], 165.0);
  EXPECT_EQ(v["total_recurring"], 340.0);
  EXPECT_EQ(v["total_spent"], 145.5);
  EXPECT_EQ(v["year"], 2025);
  EXPECT_EQ(v["month"], 5);
  EXPECT_EQ(v["profile"]["id"], profile);

  // Reading the month stored a row for every category of the profile, the stray one included.
  EXPECT_EQ(*db::scalarInt(bridge.db(),
                           "SELECT COUNT(*) FROM category_budgets WHERE year = 2025 AND month = 5"),
            11);
  EXPECT_EQ(*db::scalarInt(bridge.db(),
                           "SELECT amount FROM category_budgets WHERE category_id = ? "
                           "AND year = 2025 AND month = 5",
                           {travel}),
            5);
}

TEST_F(BudgetViewBridge, EntriesListEveryPlannedExpenseWithItsNextDueDate) {
  const auto rent = rows.category(profile, "Rent");
  const auto fun = rows.category(profile, "Fun");
  // Saved with the later date first, so the order checked below cannot come from insertion.
  plan(rent, "Deposit", "one_time", nullptr, 500, "usd", "2030-01-02");
  plan(fun, "Trip", "one_time", nullptr, 800, "usd", "2020-07-01");
  plan(rent, "rent", "recurring", "monthly", 900, "usd", "2020-01-31");
  plan(fun, "Gym", "recurring", "weekly", 9, "usd", "2020-01-06");
  plan(fun, "Zoo pass", "recurring", "yearly", 60, "usd", "2031-03-01");
  // An unreadable start date neither drops the entry nor fails the view; it is listed with an
  // empty due date.
  plan(fun, "Broken", "recurring", "monthly", 1, "usd", "not a date");

  // The test does not set the current day for this call, so the due dates of Gym and rent, which
  // move with it, are checked only further down.
  const Json v = view(profile, 2025, 5);
  const Json& once = v["one_time_entries"];
  ASSERT_EQ(once.size(), 2u);
  EXPECT_EQ(once[0]["name"], "Trip");            // by start date
  EXPECT_EQ(once[0]["next_due"], "2020-07-01");  // a past one-time date stays
  EXPECT_EQ(once[0]["category_name"], "Fun");
  EXPECT_EQ(once[0]["cadence"], nullptr);
  EXPECT_EQ(once[0]["amount"], 800.0);
  EXPECT_EQ(once[1]["name"], "Deposit");

  const Json& repeating = v["recurring_entries"];
  ASSERT_EQ(repeating.size(), 4u);
  EXPECT_EQ(repeating[0]["name"], "Broken");  // by name without case
  EXPECT_EQ(repeating[0]["next_due"], "");
  EXPECT_EQ(repeating[1]["name"], "Gym");
  EXPECT_EQ(repeating[2]["name"], "rent");
  EXPECT_EQ(repeating[2]["category_name"], "Rent");
  EXPECT_EQ(repeating[3]["name"], "Zoo pass");
  EXPECT_EQ(repeating[3]["next_due"], "2031-03-01");  // starts ahead: its start date

  // The next due dates count from today, which the service takes from its Env.
  service::Env env;
  env.today = [] { return std::string("2025-02-14"); };
  // Built directly on the bridge's database so that the Env with the fixed day can be passed in.
  // The answer is the service's own struct here, not JSON.
  auto fixed = service::BudgetView(bridge.db(), env).view(profile, 2025, 5);
  ASSERT_TRUE(fixed.ok()) << fixed.error().text();
  std::map<std::string, std::string> due;
  for (const auto& row : fixed->RecurringEntries) {
    due[row.Expense.Name] = row.NextDue;
  }
  EXPECT_EQ(due["Gym"], "2025-02-17");   // the Monday after
  EXPECT_EQ(due["rent"], "2025-02-28");  // the 31st, clamped to February's last day
}

// Spending without a category counts in the month's total beside the categories' rows and is
// answered on its own; a category the user named "Uncategorized" keeps its own row. Income, an
// adjustment and a transfer between the profile's accounts are not spending.
TEST_F(BudgetViewBridge, UncategorisedSpendingCountsInTheTotal) {
  const auto euro = rows.account(profile, "Euro", 0, "eur");
  const auto food = rows.category(profile, "Food");
  const auto named = rows.category(profile, "Uncategorized");
  rows.tx({.account = checking, .amount = -40, .date = "2025-03-02", .category = food});
  rows.tx({.account = checking, .amount = -5.25, .date = "2025-03-03", .category = named});
  rows.tx({.account = checking, .amount = -30, .date = "2025-03-04"});
  rows.tx({.account = euro, .amount = -10, .date = "2025-03-05"});  // 20 usd
  rows.tx({.account = checking, .amount = 900, .date = "2025-03-06"});
  rows.tx({.account = checking, .amount = -70, .date = "2025-03-07", .kind = "adjustment"});
  rows.tx({.account = checking, .amount = -30, .date = "2025-04-01"});
  const std::string transfer = "xfer_1";
  // Both legs share a transfer id and have no category, so the 300 leaving checking adds nothing
  // to uncategorised spending.
  rows.tx({.account = checking, .amount = -300, .date = "2025-03-08", .transferId = transfer});
  rows.tx({.account = euro, .amount = 150, .date = "2025-03-08", .transferId = transfer});
  // The parent's 16 is left out and its parts count instead, 12 for Food and 4 without a category;
  // counting both would double the split.
  const auto parent =
      rows.tx({.account = checking, .amount = -16, .date = "2025-03-09", .kind = "split_parent"});
  rows.tx({.account = checking,
           .amount = -12,
           .date = "2025-03-09",
           .category = food,
           .parent = parent});
  rows.tx({.account = checking, .amount = -4, .date = "2025-03-09", .parent = parent});

  const Json v = view(profile, 2025, 3);
  // The plain outflow, the converted euro one and the uncategorised split part: 30 + 20 + 4.
  EXPECT_EQ(v["uncategorized_spent"], 54.0);
  EXPECT_EQ(v["total_spent"], 52.0 + 5.25 + 54.0);
  std::map<std::string, double> spent;
  for (const Json& row : v["rows"]) {
    spent[row["category_id"]] = row["spent"];
  }
  // Comparing the whole map also shows that uncategorised spending gets no row of its own. Food is
  // 40 + 12.
  EXPECT_EQ(spent, (std::map<std::string, double>{{food, 52.0}, {named, 5.25}}));

  EXPECT_EQ(view(profile, 2025, 2)["uncategorized_spent"], 0.0);
}

TEST_F(BudgetViewBridge, EmptyProfilesAndUnknownIds) {
  const Json empty = view(profile, 2025, 5);
  EXPECT_EQ(empty["rows"], Json::array());
  EXPECT_EQ(empty["total_budget"], 0.0);
  EXPECT_EQ(empty["total_recurring"], 0.0);
  EXPECT_EQ(empty["total_spent"], 0.0);
  // With nothing planned these lists are null, while rows is an empty array, so a reader has to
  // accept both forms.
  EXPECT_EQ(empty["one_time_entries"], nullptr);
  EXPECT_EQ(empty["recurring_entries"], nullptr);

  // An unknown profile is an error, unlike a known one that is merely empty.
  EXPECT_EQ(bridge.fails("BudgetView", "View", Json::array({"ws_missing", 2025, 5})),
            bridge::kGenericMessage);
}

}  // namespace
}  // namespace fernbook
