/*
 * Keeps budget amounts per category and month, and fills gaps when a month is read.
 * getOrMaterialize() asks get() for the month's own row, then latestBefore() for an amount to
 * carry, and stores that with set(); mapForProfileMonth() repeats this for a profile's categories.
 * Reading through these two can therefore write.
 */
#include "repo/budgets.h"

#include <vector>

namespace fernbook::repo {

Result<std::optional<double>> Budgets::get(const std::string& categoryId, int year, int month) {
  auto row = db_.queryRow(
      "SELECT amount FROM category_budgets WHERE category_id = ? AND year = ? AND month = ?",
      {categoryId, year, month});
  // A missing row is turned into an empty optional, which keeps it apart from a stored amount of
  // 0.
  if (!row) {
    if (row.error().kind() == apperror::Kind::NotFound) {
      return std::optional<double>();
    }
    return row.error();
  }
  return std::optional<double>(row->real(0));
}

Result<void> Budgets::set(const std::string& categoryId, int year, int month, double amount) {
  return db::asStatus(db_.exec(
      "INSERT INTO category_budgets (category_id, year, month, amount) VALUES (?, ?, ?, ?) "
      "ON CONFLICT (category_id, year, month) DO UPDATE SET amount = excluded.amount",
      {categoryId, year, month, amount}));
}

// Stores zeros instead of deleting rows, since a missing row would make getOrMaterialize() carry
// an earlier amount back in.
Result<void> Budgets::clearForProfileMonth(const std::string& profileId, int year, int month) {
  // The WHERE clause is required by SQLite's grammar for an upsert fed by a SELECT.
  return db::asStatus(
      db_.exec("INSERT INTO category_budgets (category_id, year, month, amount) "
               "SELECT id, ?, ?, 0 FROM categories WHERE workspace_id = ? "
               "ON CONFLICT (category_id, year, month) DO UPDATE SET amount = 0",
               {year, month, profileId}));
}

// The pair compares by year, then month: for (2024, 2) the row (2023, 12) qualifies and (2024, 2)
// itself does not.
Result<double> Budgets::latestBefore(const std::string& categoryId, int year, int month) {
  auto row = db_.queryRow(
      "SELECT amount FROM category_budgets WHERE category_id = ? AND (year, month) < (?, ?) "
      "ORDER BY year DESC, month DESC LIMIT 1",
      {categoryId, year, month});
  if (!row) {
    return row.error().kind() == apperror::Kind::NotFound ? Result<double>(0.0) : row.error();
  }
  return row->real(0);
}

// With 200 stored for January and no later row, reading March stores 200 there; raising January to
// 250 afterwards leaves March at 200.
Result<double> Budgets::getOrMaterialize(const std::string& categoryId, int year, int month) {
  auto own = get(categoryId, year, month);
  if (!own) {
    return own.error();
  }
  if (*own) {
    return **own;
  }
  auto carried = latestBefore(categoryId, year, month);
  if (!carried) {
    return carried.error();
  }
  if (auto stored = set(categoryId, year, month, *carried); !stored) {
    return stored.error();
  }
  return *carried;
}

Result<CategoryAmounts> Budgets::mapForProfileMonth(const std::string& profileId, int year,
                                                    int month) {
  // The listing is read to the end (and its cursor closed) before the first write.
  auto ids = db::collect<std::string>(
      db_.query("SELECT id FROM categories WHERE workspace_id = ?", {profileId}),
      [](const db::Rows& r) { return r.text(0); });
  if (!ids) {
    return ids.error();
  }
  CategoryAmounts amounts;
  for (const auto& id : *ids) {
    // The first failure ends the loop and no partial map is returned.
    auto amount = getOrMaterialize(id, year, month);
    if (!amount) {
      return amount.error();
    }
    amounts[id] = *amount;
  }
  return amounts;
}

}  // namespace fernbook::repo
