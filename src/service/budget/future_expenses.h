// The bound service `FutureExpenses`: a profile's planned expenses, one-time or recurring. Save
// normalises the schedule (an interval of at least 1; a one-time expense has no cadence and an
// interval of 1) and stores everything else as sent.
#pragma once

#include <string>
#include <vector>

#include "bind/registry.h"
#include "db/database.h"
#include "model/records.h"
#include "service/context.h"

namespace fernbook::service {

// The page sends every field of the record; an empty id saves a new planned expense.
using SaveFutureExpenseInput = model::FutureExpense;

class FutureExpenses {
 public:
  FutureExpenses(db::Database& db, Env env) : db_(db), env_(std::move(env)) {}

  void registerOperations(bind::Registry& registry);

  // Ordered by start date.
  Result<std::vector<model::FutureExpense>> listByProfile(const std::string& profileId);
  // Inserts (empty id) or updates, then answers the row as stored.
  Result<model::FutureExpense> save(const SaveFutureExpenseInput& input);
  // An unknown id is not an error.
  Result<void> remove(const std::string& id);

 private:
  db::Database& db_;
  Env env_;
};

}  // namespace fernbook::service
