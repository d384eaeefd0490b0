// Monthly budget rows, `category_budgets`: one amount per category and month. A month without a
// row of its own carries forward the latest earlier row, and the first read stores it, so later
// edits of earlier months no longer reach it. The repository runs on the shared handle or
// inside a database transaction. The tree's counts and merges of budget rows live in
// categories.h.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "db/dbtx.h"

namespace fernbook::repo {

// Amounts by category id.
using CategoryAmounts = std::map<std::string, double>;

class Budgets {
 public:
  explicit Budgets(db::DBTX& db) : db_(db) {}

  // The month's own amount; nothing when the month has no row.
  Result<std::optional<double>> get(const std::string& categoryId, int year, int month);
  // Inserts the row or replaces its amount.
  Result<void> set(const std::string& categoryId, int year, int month, double amount);
  // Every category of the profile, folders included, gets an amount of 0 for the month.
  Result<void> clearForProfileMonth(const std::string& profileId, int year, int month);
  // The month's amount; without a row, the latest earlier month's amount (or 0), stored as the
  // month's own row.
  Result<double> getOrMaterialize(const std::string& categoryId, int year, int month);
  // getOrMaterialize for every category of the profile. On the shared handle each stored row
  // commits on its own; callers that may store many run it inside a transaction.
  Result<CategoryAmounts> mapForProfileMonth(const std::string& profileId, int year, int month);

 private:
  // The amount of the category's latest month before (year, month); 0 when there is none.
  Result<double> latestBefore(const std::string& categoryId, int year, int month);

  db::DBTX& db_;
};

}  // namespace fernbook::repo
