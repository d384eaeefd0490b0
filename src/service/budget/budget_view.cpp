#include "service/budget/budget_view.h"

#include <algorithm>
#include <map>

#include "logging/logger.h"
#include "model/money.h"
#include "repo/categories.h"
#include "repo/future_expenses.h"
#include "repo/profiles.h"
#include "service/budget/budget_table.h"
#include "service/budget/month_figures.h"
#include "service/budget/recurrence.h"
#include "text/unicode_case.h"

namespace fernbook::service {
namespace {

// A failed read of the view's parts counts as empty; it is logged, not reported.
template <typename T>
T orEmpty(Result<T> read, const char* what) {
  if (!read) {
    logging::line(std::string("budget view: ") + what + ": " + read.error().text());
    return T{};
  }
  return std::move(*read);
}

// The planned expenses as entries, one-time ones by date, recurring ones by name without case
// (then by id); `todayText` dates the next occurrences.
void addEntries(BudgetViewDto& view, const std::vector<model::FutureExpense>& expenses,
                const std::vector<model::Category>& categories, const std::string& todayText) {
  std::map<std::string, std::string> names;
  for (const auto& c : categories) {
    names.emplace(c.ID, c.Name);
  }
  // When the text does not parse as a day, the entries are still listed, each with an empty next
  // due date.
  const auto today = parseDay(todayText);
  for (const auto& e : expenses) {
    FutureExpenseRow row{e, {}, {}};
    // An expense whose category is not in the list keeps an empty category name and still gets its
    // entry.
    if (const auto name = names.find(e.CategoryId); name != names.end()) {
      row.CategoryName = name->second;
    }
    if (const auto next = today ? nextOccurrence(*today, e) : std::nullopt) {
      row.NextDue = formatDay(*next);
    }
    (e.Kind == "one_time" ? view.OneTimeEntries : view.RecurringEntries).push_back(std::move(row));
  }
  // Stable, so expenses that start on the same day stay in the order in which the repository
  // listed them.
  std::stable_sort(view.OneTimeEntries.begin(), view.OneTimeEntries.end(),
                   [](const FutureExpenseRow& a, const FutureExpenseRow& b) {
                     return a.Expense.StartsOn < b.Expense.StartsOn;
                   });
  // Lower-cased names are prepared by expense id, so the comparison does not fold them again each
  // time. Every id in the list has an entry before sorting starts, so the lookups with [] add
  // none.
  std::map<std::string, std::string> lowered;
  for (const auto& row : view.RecurringEntries) {
    lowered.emplace(row.Expense.ID, text::lowerUnicode(row.Expense.Name));
  }
  std::sort(view.RecurringEntries.begin(), view.RecurringEntries.end(),
            [&](const FutureExpenseRow& a, const FutureExpenseRow& b) {
              const auto& la = lowered[a.Expense.ID];
              const auto& lb = lowered[b.Expense.ID];
              // The id decides between equal names, so the order does not depend on the input and
              // a plain sort is enough.
              return la != lb ? la < lb : a.Expense.ID < b.Expense.ID;
            });
}

// Spending filed under a category that is no longer among the profile's: no row shows it.
double spendingOfUnknownCategories(const CategoryAmounts& spent,
                                   const std::vector<model::Category>& categories) {
  double total = 0;
  for (const auto& [id, amount] : spent) {
    if (std::none_of(categories.begin(), categories.end(),
                     [&](const model::Category& c) { return c.ID == id; })) {
      total += amount;
    }
  }
  return total;
}

}  // namespace

void BudgetView::registerOperations(bind::Registry& r) {
  // Storing the month's carried-forward budgets changes no answer: every read shows them already.
  r.add("BudgetView", "View", this, &BudgetView::view, {"profileId", "year", "month"}, bind::reads);
}

Result<BudgetViewDto> BudgetView::view(const std::string& profileId, int year, int month) {
  auto profile = repo::Profiles(db_).get(profileId);
  if (!profile) {
    return profile.error();
  }
  const ValueMap values = currentValues(db_);
  const auto categories =
      orEmpty(repo::Categories(db_).listByProfile(profileId), "list categories");
  const auto expenses =
      orEmpty(repo::FutureExpenses(db_).listByProfile(profileId), "list planned expenses");
  // The month's budgets are stored on their first read; when that write fails the view fails
  // too, rather than showing every budget as 0.
  auto budgets = monthBudgets(db_, profileId, year, month);
  if (!budgets) {
    return budgets.error().wrap("month budgets");
  }
  const MonthByCategory figures{std::move(*budgets),
                                monthPlanned(expenses, *profile, values, year, month),
                                monthSpending(db_, *profile, values, year, month)};
  BudgetTable table = budgetTable(categories, figures);
  const double uncategorized =
      model::roundCents(monthUncategorizedSpending(db_, *profile, values, year, month) +
                        spendingOfUnknownCategories(figures.spent, categories));

  BudgetViewDto view;
  view.Profile = std::move(*profile);
  view.Year = year;
  view.Month = month;
  view.Rows = std::move(table.rows);
  view.TotalBudget = table.totalBudget;
  view.TotalRecurring = table.totalRecurring;
  view.TotalSpent = model::roundCents(table.totalSpent + uncategorized);
  view.UncategorizedSpent = uncategorized;
  addEntries(view, expenses, categories, env_.today());
  return view;
}

}  // namespace fernbook::service
