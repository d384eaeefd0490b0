// Every fill of a month writes its rows in one database transaction: a failure part-way leaves
// the budget table as it was, the materialised source rows included.
#include <gtest/gtest.h>

#include "service/budget/budgets.h"
#include "support/ledger_invariants.h"
#include "support/ledger_rows.h"
#include "support/test_db.h"

namespace fernbook {
namespace {

TEST(BudgetFills, AFailureLeavesTheBudgetsAsTheyWere) {
  testing::TestDb db;
  testing::LedgerRows rows{*db};
  const auto profile = rows.profile();
  const auto account = rows.account(profile);
  std::vector<std::string> leaves;
  for (const char* name : {"Coffee", "Fuel", "Groceries", "Rent"}) {
    leaves.push_back(rows.category(profile, name));
    rows.tx({.account = account, .amount = -20, .date = "2025-03-10", .category = leaves.back()});
    rows.budget(leaves.back(), 2025, 1, 100);  // carried into later months
  }
  for (const auto& leaf : leaves) {
    ASSERT_TRUE(
        db::asStatus(
            db->exec("INSERT INTO future_expenses (id, workspace_id, kind, name, category_id, "
                     "amount, currency, cadence, starts_on) "
                     "VALUES (?, ?, 'recurring', 'Plan', ?, 5, 'usd', 'monthly', '2025-01-01')",
                     {"fe_" + leaf, profile, leaf}))
            .ok());
  }
  service::Budgets budgets(*db, {});

  // Refuses the third row written for April 2025, after two went in.
  const char* kThirdAprilRow =
      "CREATE TRIGGER fault BEFORE INSERT ON category_budgets "
      "WHEN NEW.year = 2025 AND NEW.month = 4 AND (SELECT COUNT(*) FROM category_budgets "
      "WHERE year = 2025 AND month = 4) >= 2 BEGIN SELECT RAISE(ABORT, 'refused'); END";
  // Refuses the last source row that March's carry-forward would store.
  const char* kThirdMarchRow =
      "CREATE TRIGGER fault BEFORE INSERT ON category_budgets "
      "WHEN NEW.year = 2025 AND NEW.month = 3 AND (SELECT COUNT(*) FROM category_budgets "
      "WHERE year = 2025 AND month = 3) >= 2 BEGIN SELECT RAISE(ABORT, 'refused'); END";
  const testing::FailingOperation cases[] = {
      {"CopyFromMonth, writing the target", kThirdAprilRow,
       [&] { return budgets.copyFromMonth(profile, 2025, 4, 2025, 3); }},
      {"CopyFromMonth, materialising the source", kThirdMarchRow,
       [&] { return budgets.copyFromMonth(profile, 2025, 4, 2025, 3); }},
      {"CopyActualsFromMonth", kThirdAprilRow,
       [&] { return budgets.copyActualsFromMonth(profile, 2025, 4, 2025, 3); }},
      {"FillFromAverageSpending", kThirdAprilRow,
       [&] { return budgets.fillFromAverageSpending(profile, 2025, 4, 3); }},
      {"AddPlannedExpenses", kThirdAprilRow,
       [&] { return budgets.addPlannedExpenses(profile, 2025, 4); }},
  };
  testing::expectFailuresLeaveNoTrace(*db, cases, testing::dumpBudgets);

  // Without the fault each of them writes the whole month.
  ASSERT_TRUE(budgets.copyFromMonth(profile, 2025, 4, 2025, 3).ok());
  EXPECT_EQ(db.count("SELECT COUNT(*) FROM category_budgets WHERE year = 2025 AND month = 4"), 4);
}

}  // namespace
}  // namespace fernbook
