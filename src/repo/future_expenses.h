// Planned expenses of a profile, stored in `future_expenses`. An interval below 1 is stored as
// 1. The counts and moves that the category tree runs on this table live in categories.h.
#pragma once

#include <string>
#include <vector>

#include "db/dbtx.h"
#include "model/records.h"

namespace fernbook::repo {

class FutureExpenses {
 public:
  explicit FutureExpenses(db::DBTX& db) : db_(db) {}

  Result<void> insert(const model::FutureExpense& expense);
  // Writes every field but the profile.
  Result<void> update(const model::FutureExpense& expense);
  // An unknown id is not an error.
  Result<void> remove(const std::string& id);
  Result<model::FutureExpense> get(const std::string& id);
  // Ordered by start date as text.
  Result<std::vector<model::FutureExpense>> listByProfile(const std::string& profileId);

 private:
  db::DBTX& db_;
};

}  // namespace fernbook::repo
