/*
 * Reads and changes the budget amounts of a month, one category at a time or for a whole profile.
 * The bulk operations take their amounts from another month's budgets, from actual spending or
 * from planned expenses. Both spending fills load their inputs first, compute amounts by category
 * and hand them to one shared writer, which overwrites every leaf. Copying budgets and adding
 * planned expenses touch only the categories they have amounts for. Each bulk write that loops
 * over categories runs in a single database transaction, so a failure part way does not leave a
 * half-filled month.
 */
#include "service/budget/budgets.h"

#include <set>
#include <vector>

#include "logging/logger.h"
#include "model/money.h"
#include "repo/budgets.h"
#include "repo/categories.h"
#include "repo/future_expenses.h"
#include "repo/profiles.h"
#include "service/budget/month_figures.h"

namespace fernbook::service {
namespace {

// What the spending fills read before they write.
struct FillInputs {
  model::Profile profile;
  ValueMap values;
  std::vector<model::Category> categories;
};

// A failed category read is an error here, unlike in the budget view: with an empty list setLeaves
// would write nothing and still report success.
Result<FillInputs> loadFillInputs(db::Database& db, const std::string& profileId) {
  auto profile = repo::Profiles(db).get(profileId);
  if (!profile) {
    return profile.error();
  }
  ValueMap values = currentValues(db);
  auto categories = repo::Categories(db).listByProfile(profileId);
  if (!categories) {
    return categories.error();
  }
  return FillInputs{std::move(*profile), std::move(values), std::move(*categories)};
}

// Stores every leaf's amount rounded to cents (0 for a leaf without one) in one database
// transaction; folders keep their rows.
Result<void> setLeaves(db::Database& db, const std::vector<model::Category>& categories, int year,
                       int month, const CategoryAmounts& amounts) {
  // A category is a folder once another one in the list names it as parent. With Food and its
  // child Groceries, Food lands in this set and only Groceries is written; an amount filed
  // directly under Food is not stored.
  std::set<std::string> folders;
  for (const auto& c : categories) {
    if (c.ParentId) {
      folders.insert(*c.ParentId);
    }
  }
  return db::withTransaction(db, [&](db::Tx& tx) -> Result<void> {
    repo::Budgets budgets(tx);
    for (const auto& c : categories) {
      if (folders.contains(c.ID)) {
        continue;
      }
      const auto amount = amounts.find(c.ID);
      // The 0 is written on purpose: skipping the leaf would leave its previous budget standing
      // beside the new figures. An amount of 33.3333 is stored as 33.33.
      const double value = amount == amounts.end() ? 0 : model::roundCents(amount->second);
      if (auto stored = budgets.set(c.ID, year, month, value); !stored) {
        return stored;
      }
    }
    return {};
  });
}

}  // namespace

// Each list of argument names follows the parameter order of its method. Operations that change
// what a read would answer carry the Budgets write family.
void Budgets::registerOperations(bind::Registry& r) {
  using B = Budgets;
  constexpr auto changesBudgets = bind::writes(bind::Family::Budgets);
  // Storing a carried-forward amount changes no answer: every read shows it already.
  r.add("Budgets", "Get", this, &B::get, {"categoryId", "year", "month"}, bind::reads);
  r.add("Budgets", "Set", this, &B::set, {"categoryId", "year", "month", "amount"}, changesBudgets);
  r.add("Budgets", "ClearAll", this, &B::clearAll, {"profileId", "year", "month"}, changesBudgets);
  r.add("Budgets", "CopyFromMonth", this, &B::copyFromMonth,
        {"profileId", "year", "month", "sourceYear", "sourceMonth"}, changesBudgets);
  r.add("Budgets", "CopyActualsFromMonth", this, &B::copyActualsFromMonth,
        {"profileId", "year", "month", "sourceYear", "sourceMonth"}, changesBudgets);
  r.add("Budgets", "FillFromAverageSpending", this, &B::fillFromAverageSpending,
        {"profileId", "year", "month", "months"}, changesBudgets);
  r.add("Budgets", "AddPlannedExpenses", this, &B::addPlannedExpenses,
        {"profileId", "year", "month"}, changesBudgets,
        "Adds the month's planned amounts to the budgets (twice when called twice).");
}

// May write as well as read: a carried-forward amount is stored when first asked for.
Result<double> Budgets::get(const std::string& categoryId, int year, int month) {
  return repo::Budgets(db_).getOrMaterialize(categoryId, year, month);
}

// Passes the amount on as given; the rounding to cents in setLeaves does not apply here.
Result<void> Budgets::set(const std::string& categoryId, int year, int month, double amount) {
  return repo::Budgets(db_).set(categoryId, year, month, amount);
}

Result<void> Budgets::clearAll(const std::string& profileId, int year, int month) {
  return repo::Budgets(db_).clearForProfileMonth(profileId, year, month);
}

Result<void> Budgets::copyFromMonth(const std::string& profileId, int year, int month,
                                    int sourceYear, int sourceMonth) {
  return db::withTransaction(db_, [&](db::Tx& tx) -> Result<void> {
    repo::Budgets budgets(tx);
    auto source = budgets.mapForProfileMonth(profileId, sourceYear, sourceMonth);
    if (!source) {
      return source.error();
    }
    // Only categories present in the source map are set, so others keep their target budget. The
    // map is complete before the first write, so naming the same month as source and target is
    // harmless.
    for (const auto& [categoryId, amount] : *source) {
      if (auto stored = budgets.set(categoryId, year, month, amount); !stored) {
        return stored;
      }
    }
    return {};
  });
}

// Spending is read before the transaction opens. Leaves with no spending in the source month end
// at 0, whatever their budget was.
Result<void> Budgets::copyActualsFromMonth(const std::string& profileId, int year, int month,
                                           int sourceYear, int sourceMonth) {
  auto in = loadFillInputs(db_, profileId);
  if (!in) {
    return in.error();
  }
  const auto spent = monthSpending(db_, in->profile, in->values, sourceYear, sourceMonth);
  return setLeaves(db_, in->categories, year, month, spent);
}

Result<void> Budgets::fillFromAverageSpending(const std::string& profileId, int year, int month,
                                              int months) {
  auto in = loadFillInputs(db_, profileId);
  if (!in) {
    return in.error();
  }
  // Keeps the divisor at 1 or more, and comes before the sum so that both use the same count.
  months = std::max(months, 1);
  auto average = spendingOfMonthsBefore(db_, in->profile, in->values, year, month, months);
  for (auto& [categoryId, amount] : average) {
    // Divides by the number of months asked for, not by those with spending: 90 spent in one month
    // of three gives 30.
    amount /= months;
  }
  return setLeaves(db_, in->categories, year, month, average);
}

// Adds to the budgets instead of replacing them, and does not leave folders out as setLeaves does.
// If the expenses can't be read, the error is logged and the plan is computed from an empty list.
Result<void> Budgets::addPlannedExpenses(const std::string& profileId, int year, int month) {
  auto profile = repo::Profiles(db_).get(profileId);
  if (!profile) {
    return profile.error();
  }
  const ValueMap values = currentValues(db_);
  auto expenses = repo::FutureExpenses(db_).listByProfile(profileId);
  if (!expenses) {
    logging::line("planned expenses: " + expenses.error().text());
  }
  const auto planned = monthPlanned(expenses ? *expenses : std::vector<model::FutureExpense>{},
                                    *profile, values, year, month);
  return db::withTransaction(db_, [&](db::Tx& tx) -> Result<void> {
    repo::Budgets budgets(tx);
    for (const auto& [categoryId, amount] : planned) {
      // Nothing to add, so the budget is neither read nor stored.
      if (amount == 0) {
        continue;
      }
      // The base includes a carried-forward amount: 200 carried into the month plus 50 planned
      // stores 250. Reading it inside the transaction keeps the read and the write together.
      auto current = budgets.getOrMaterialize(categoryId, year, month);
      if (!current) {
        return current.error();
      }
      if (auto stored = budgets.set(categoryId, year, month, *current + amount); !stored) {
        return stored;
      }
    }
    return {};
  });
}

}  // namespace fernbook::service
