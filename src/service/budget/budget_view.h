// The bound service `BudgetView`: one month of a profile as the budget screen shows it. A row per
// category in tree order (budget, planned amount, spending and what remains, each folder
// summing its subtree), totals over the top-level rows, and the profile's planned expenses with
// their next due dates. Reading the month stores its carried-forward budget rows; apart from
// the profile lookup, a failed read counts as zeros.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bind/registry.h"
#include "db/database.h"
#include "model/records.h"
#include "service/context.h"

namespace fernbook::service {

struct BudgetRow {
  std::string RowId;
  std::string CategoryId;
  std::string Name;
  std::string Color;
  int64_t Depth = 0;
  std::optional<std::string> ParentId;
  std::string Kind;
  bool Editable = false;
  double Budget = 0;
  double Recurring = 0;
  double Spent = 0;
  double Remaining = 0;
};
inline auto recordFields(std::type_identity<BudgetRow>) {
  return std::tuple{model::Doc{"One line of the budget screen: a folder (\"summary\") or a leaf "
                               "(\"category\")."},
                    model::Field{"row_id", &BudgetRow::RowId},
                    model::Field{"category_id", &BudgetRow::CategoryId},
                    model::Field{"name", &BudgetRow::Name},
                    model::Field{"color", &BudgetRow::Color},
                    model::Field{"depth", &BudgetRow::Depth},
                    model::Field{"parent_id", &BudgetRow::ParentId},
                    model::Field{"kind", &BudgetRow::Kind},
                    model::Field{"editable", &BudgetRow::Editable},
                    model::Field{"budget", &BudgetRow::Budget},
                    model::Field{"recurring", &BudgetRow::Recurring}.doc(
                        "Every planned amount of the month, one-time ones included."),
                    model::Field{"spent", &BudgetRow::Spent},
                    model::Field{"remaining", &BudgetRow::Remaining}};
}

// A planned expense with its category's name and its next due date ("" when it has none).
struct FutureExpenseRow {
  model::FutureExpense Expense;
  std::string CategoryName;
  std::string NextDue;
};
inline auto recordFields(std::type_identity<FutureExpenseRow>) {
  return std::tuple{model::Embed{&FutureExpenseRow::Expense},
                    model::Field{"category_name", &FutureExpenseRow::CategoryName},
                    model::Field{"next_due", &FutureExpenseRow::NextDue}};
}

struct BudgetViewDto {
  model::Profile Profile;
  int Year = 0;
  int Month = 0;
  std::vector<BudgetRow> Rows;
  double TotalBudget = 0;
  double TotalRecurring = 0;
  double TotalSpent = 0;
  // Spending credited to none of the categories' rows; 0 when there is none.
  double UncategorizedSpent = 0;
  std::vector<FutureExpenseRow> OneTimeEntries;
  std::vector<FutureExpenseRow> RecurringEntries;
};
inline auto recordFields(std::type_identity<BudgetViewDto>) {
  using V = BudgetViewDto;
  return std::tuple{model::Doc{"`BudgetView.View`: one month of the profile's budget."},
                    model::Field{"profile", &V::Profile},
                    model::Field{"year", &V::Year},
                    model::Field{"month", &V::Month},
                    model::Field{"rows", &V::Rows}.listedWhenEmpty(),
                    model::Field{"total_budget", &V::TotalBudget},
                    model::Field{"total_recurring", &V::TotalRecurring},
                    model::Field{"total_spent", &V::TotalSpent}.doc(
                        "The categories' spending and `uncategorized_spent`."),
                    model::Field{"uncategorized_spent", &V::UncategorizedSpent}.doc(
                        "Spending without a category: a row of its own, without a budget."),
                    model::Field{"one_time_entries", &V::OneTimeEntries},
                    model::Field{"recurring_entries", &V::RecurringEntries}};
}

class BudgetView {
 public:
  BudgetView(db::Database& db, Env env) : db_(db), env_(std::move(env)) {}

  void registerOperations(bind::Registry& registry);

  Result<BudgetViewDto> view(const std::string& profileId, int year, int month);

 private:
  db::Database& db_;
  Env env_;
};

}  // namespace fernbook::service
