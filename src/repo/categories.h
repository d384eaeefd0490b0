// Categories of a profile's tree, and the statements the tree rules run on the tables that
// point at a category (budget rows and planned expenses; transactions have their own
// repository). Every category list is in name order under NOCASE, with no secondary key.
#pragma once

#include <string>
#include <vector>

#include "db/dbtx.h"
#include "model/records.h"

namespace fernbook::repo {

class Categories {
 public:
  explicit Categories(db::DBTX& db) : db_(db) {}

  Result<void> insert(const model::Category& category);
  // Writes parent, name and colour; never the `system_other` flag.
  Result<void> update(const model::Category& category);
  // The subtree, budget rows and planned expenses go by cascade; transactions lose the category.
  Result<void> remove(const std::string& id);
  Result<model::Category> get(const std::string& id);
  Result<std::vector<model::Category>> listByProfile(const std::string& profileId);
  Result<std::vector<model::Category>> listChildren(const std::string& parentId);
  Result<void> setSystemOther(const std::string& id, bool flag);

 private:
  db::DBTX& db_;
};

// Budget rows and planned expenses of one category, as the leaf/folder rule moves them.
class CategoryData {
 public:
  explicit CategoryData(db::DBTX& db) : db_(db) {}

  // Whether any budget row exists for the category (an amount of 0 counts).
  Result<bool> hasBudget(const std::string& categoryId);
  Result<int64_t> countFutureExpenses(const std::string& categoryId);
  // Copies every budget row of `from` to `to`, adding the amounts where `to` already has that
  // month, then deletes the rows of `from`.
  Result<void> mergeBudgets(const std::string& from, const std::string& to);
  Result<void> moveFutureExpenses(const std::string& from, const std::string& to);

 private:
  db::DBTX& db_;
};

}  // namespace fernbook::repo
