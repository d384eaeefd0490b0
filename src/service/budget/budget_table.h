// The budget view's category table: the tree in rows, depth-first with siblings sorted by name
// without case, each row rolling up its subtree, and the totals over the top-level rows.
#pragma once

#include <vector>

#include "model/records.h"
#include "service/budget/budget_view.h"
#include "service/budget/month_figures.h"

namespace fernbook::service {

// The month's direct figures by category id; a category without an entry counts 0.
struct MonthByCategory {
  CategoryAmounts budget;
  CategoryAmounts planned;
  CategoryAmounts spent;
};

struct BudgetTable {
  std::vector<BudgetRow> rows;
  double totalBudget = 0;
  double totalRecurring = 0;
  double totalSpent = 0;
};

// Every category reachable from a top-level one gets a row; one whose parent is not among
// `categories` gets none. Values are rounded to cents, `remaining` from the rounded figures.
BudgetTable budgetTable(const std::vector<model::Category>& categories,
                        const MonthByCategory& month);

}  // namespace fernbook::service
