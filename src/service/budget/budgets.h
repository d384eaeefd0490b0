// The bound service `Budgets`: one amount per category and month, carried forward from the
// latest earlier month on first read. Besides single amounts, a whole month can be filled at
// once (copied from another month, set to a month's actual or average spending, raised by the
// month's planned expenses, or cleared). Every fill writes its rows in one database
// transaction, so a failure leaves the month as it was.
#pragma once

#include <string>

#include "bind/registry.h"
#include "db/database.h"
#include "service/context.h"

namespace fernbook::service {

class Budgets {
 public:
  Budgets(db::Database& db, Env env) : db_(db), env_(std::move(env)) {}

  void registerOperations(bind::Registry& registry);

  // The month's amount, stored as the month's own row when it was carried forward.
  Result<double> get(const std::string& categoryId, int year, int month);
  // Any category, folder or leaf; the amount as sent.
  Result<void> set(const std::string& categoryId, int year, int month, double amount);
  // Every category of the profile, folders included, gets 0 for the month.
  Result<void> clearAll(const std::string& profileId, int year, int month);
  // Each category's amount of the source month (carried forward there first), folders too.
  Result<void> copyFromMonth(const std::string& profileId, int year, int month, int sourceYear,
                             int sourceMonth);
  // Each leaf's spending in the source month, rounded to cents; folders keep their rows.
  Result<void> copyActualsFromMonth(const std::string& profileId, int year, int month,
                                    int sourceYear, int sourceMonth);
  // Each leaf's average spending over the `months` months before the month (at least 1),
  // rounded to cents; folders keep their rows.
  Result<void> fillFromAverageSpending(const std::string& profileId, int year, int month,
                                       int months);
  // Adds the month's planned amounts to the categories' budgets (twice when called twice).
  Result<void> addPlannedExpenses(const std::string& profileId, int year, int month);

 private:
  db::Database& db_;
  Env env_;
};

}  // namespace fernbook::service
