/*
 * Stores planned expenses, one row per record, and reads them back through a shared column list
 * and decoder. Both writes pass the interval through storedInterval(), so what is read back can
 * differ from the record that was handed in.
 */
#include "repo/future_expenses.h"

#include <algorithm>

namespace fernbook::repo {
namespace {

constexpr const char* kSelect =
    "SELECT id, workspace_id, kind, name, category_id, amount, currency, cadence, interval, "
    "starts_on, estimated FROM future_expenses ";

// Indexes follow kSelect. The cadence is the one optional field, read through optText(), while the
// interval is taken as stored without a further check.
model::FutureExpense readExpense(const db::Rows& r) {
  model::FutureExpense e;
  e.ID = r.text(0);
  e.ProfileId = r.text(1);
  e.Kind = r.text(2);
  e.Name = r.text(3);
  e.CategoryId = r.text(4);
  e.Amount = r.real(5);
  e.Currency = r.text(6);
  e.Cadence = r.optText(7);
  e.Interval = r.integer(8);
  e.StartsOn = r.text(9);
  e.Estimated = r.integer(10) == 1;  // only a stored 1 reads as true
  return e;
}

// Raises 0 and negative values to 1 and leaves others alone: 0 becomes 1, 3 stays 3. Whoever adds
// another write of this column must call it too, to keep the lower bound.
int64_t storedInterval(int64_t interval) {
  return std::max<int64_t>(interval, 1);
}

}  // namespace

Result<void> FutureExpenses::insert(const model::FutureExpense& e) {
  return db::asStatus(db_.exec(
      "INSERT INTO future_expenses (id, workspace_id, kind, name, category_id, amount, currency, "
      "cadence, interval, starts_on, estimated) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {e.ID, e.ProfileId, e.Kind, e.Name, e.CategoryId, e.Amount, e.Currency, e.Cadence,
       storedInterval(e.Interval), e.StartsOn, e.Estimated}));
}

// The profile is not among the written columns, so a changed ProfileId in the record has no
// effect.
Result<void> FutureExpenses::update(const model::FutureExpense& e) {
  return db::asStatus(db_.exec(
      "UPDATE future_expenses SET kind = ?, name = ?, category_id = ?, amount = ?, currency = ?, "
      "cadence = ?, interval = ?, starts_on = ?, estimated = ? WHERE id = ?",
      {e.Kind, e.Name, e.CategoryId, e.Amount, e.Currency, e.Cadence, storedInterval(e.Interval),
       e.StartsOn, e.Estimated, e.ID}));
}

Result<void> FutureExpenses::remove(const std::string& id) {
  return db::asStatus(db_.exec("DELETE FROM future_expenses WHERE id = ?", {id}));
}

Result<model::FutureExpense> FutureExpenses::get(const std::string& id) {
  auto row = db_.queryRow(std::string(kSelect) + "WHERE id = ?", {id});
  if (!row) {
    return row.error();
  }
  return readExpense(*row);
}

Result<std::vector<model::FutureExpense>> FutureExpenses::listByProfile(
    const std::string& profileId) {
  // There is no second sort key, so expenses with the same start have no guaranteed order among
  // themselves.
  return db::collect<model::FutureExpense>(
      db_.query(std::string(kSelect) + "WHERE workspace_id = ? ORDER BY starts_on", {profileId}),
      readExpense);
}

}  // namespace fernbook::repo
