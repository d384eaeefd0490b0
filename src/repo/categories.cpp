/*
 * Holds the SQL for the category tree and for the rows that hang on a category. Categories handles
 * the tree's own rows, decoding them through kSelect and readCategory(); CategoryData counts,
 * merges and moves budget rows and planned expenses from one category id to another. Both run on
 * the handle they are given and open no transaction themselves.
 */
#include "repo/categories.h"

namespace fernbook::repo {
namespace {

constexpr const char* kSelect =
    "SELECT id, workspace_id, parent_id, name, color, system_other FROM categories ";

// Positions follow kSelect, and the braces follow the field order of model::Category. The parent
// is read through optText() because it is the optional field.
model::Category readCategory(const db::Rows& r) {
  return model::Category{r.text(0), r.text(1), r.optText(2), r.text(3), r.text(4), r.boolean(5)};
}

}  // namespace

Result<void> Categories::insert(const model::Category& c) {
  return db::asStatus(
      db_.exec("INSERT INTO categories (id, workspace_id, parent_id, name, color, system_other) "
               "VALUES (?, ?, ?, ?, ?, ?)",
               {c.ID, c.ProfileId, c.ParentId, c.Name, c.Color, c.SystemOther}));
}

Result<void> Categories::update(const model::Category& c) {
  return db::asStatus(
      db_.exec("UPDATE categories SET parent_id = ?, name = ?, color = ? WHERE id = ?",
               {c.ParentId, c.Name, c.Color, c.ID}));
}

Result<void> Categories::remove(const std::string& id) {
  return db::asStatus(db_.exec("DELETE FROM categories WHERE id = ?", {id}));
}

Result<model::Category> Categories::get(const std::string& id) {
  auto row = db_.queryRow(std::string(kSelect) + "WHERE id = ?", {id});
  if (!row) {
    return row.error();
  }
  return readCategory(*row);
}

Result<std::vector<model::Category>> Categories::listByProfile(const std::string& profileId) {
  return db::collect<model::Category>(
      db_.query(std::string(kSelect) + "WHERE workspace_id = ? ORDER BY name COLLATE NOCASE",
                {profileId}),
      readCategory);
}

// An equality test does not match NULL, so categories without a parent cannot be listed through
// this method.
Result<std::vector<model::Category>> Categories::listChildren(const std::string& parentId) {
  return db::collect<model::Category>(
      db_.query(std::string(kSelect) + "WHERE parent_id = ? ORDER BY name COLLATE NOCASE",
                {parentId}),
      readCategory);
}

// Kept apart from update(), so that renaming or moving a category leaves the flag as it is.
Result<void> Categories::setSystemOther(const std::string& id, bool flag) {
  return db::asStatus(db_.exec("UPDATE categories SET system_other = ? WHERE id = ?", {flag, id}));
}

Result<bool> CategoryData::hasBudget(const std::string& categoryId) {
  auto count = db::scalarInt(db_, "SELECT COUNT(*) FROM category_budgets WHERE category_id = ?",
                             {categoryId});
  if (!count) {
    return count.error();
  }
  return *count > 0;
}

// Counts the stored rows whatever their start date; no date is compared.
Result<int64_t> CategoryData::countFutureExpenses(const std::string& categoryId) {
  return db::scalarInt(db_, "SELECT COUNT(*) FROM future_expenses WHERE category_id = ?",
                       {categoryId});
}

// If `from` holds 50 for March and 20 for April and `to` holds 30 for March, `to` ends with 80 and
// 20. The two ids must differ: with the same id the amounts would be doubled and then deleted.
Result<void> CategoryData::mergeBudgets(const std::string& from, const std::string& to) {
  // The WHERE clause is required by SQLite's grammar for an upsert fed by a SELECT.
  auto merged = db_.exec(
      "INSERT INTO category_budgets (category_id, year, month, amount) "
      "SELECT ?, year, month, amount FROM category_budgets WHERE category_id = ? "
      "ON CONFLICT (category_id, year, month) "
      "DO UPDATE SET amount = category_budgets.amount + excluded.amount",
      {to, from});
  // The delete below removes the source amounts, so it must not run unless the copy succeeded.
  if (!merged) {
    return merged.error();
  }
  return db::asStatus(db_.exec("DELETE FROM category_budgets WHERE category_id = ?", {from}));
}

// Rows change their category and are not combined, so the target's count grows by the number
// moved.
Result<void> CategoryData::moveFutureExpenses(const std::string& from, const std::string& to) {
  return db::asStatus(
      db_.exec("UPDATE future_expenses SET category_id = ? WHERE category_id = ?", {to, from}));
}

}  // namespace fernbook::repo
