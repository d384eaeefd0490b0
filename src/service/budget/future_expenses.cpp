/*
 * Lists, saves and deletes planned expenses through a repository made for each call on the
 * service's database. A save normalises its input first, inserts or updates depending on whether
 * the id is empty, and then reads the row back by that id. Errors from a save are wrapped with the
 * step that failed and the expense's identifying fields, while those of listing and deleting pass
 * through unchanged.
 */
#include "service/budget/future_expenses.h"

#include <algorithm>

#include "repo/future_expenses.h"
#include "text/quote.h"

namespace fernbook::service {
namespace {

model::FutureExpense normalised(model::FutureExpense e) {
  // Intervals of 0 or -3 both become 1. For a one-time expense sent as every 3 months, the cadence
  // is dropped and the 3 becomes 1 as well.
  e.Interval = std::max<int64_t>(e.Interval, 1);
  if (e.Kind == "one_time") {
    e.Cadence = std::nullopt;
    e.Interval = 1;
  }
  return e;
}

// "<step>: expense_id=... profile_id=... category_id=... kind=...: <cause>"
Error saveFailed(const char* step, const model::FutureExpense& e, const Error& cause) {
  return cause.wrap(std::string(step) + ": expense_id=" + text::quote(e.ID) +
                    " profile_id=" + text::quote(e.ProfileId) +
                    " category_id=" + text::quote(e.CategoryId) + " kind=" + text::quote(e.Kind));
}

}  // namespace

void FutureExpenses::registerOperations(bind::Registry& r) {
  constexpr auto changesPlanned = bind::writes(bind::Family::Planned);
  r.add("FutureExpenses", "ListByProfile", this, &FutureExpenses::listByProfile, {"profileId"},
        bind::reads);
  r.add("FutureExpenses", "Save", this, &FutureExpenses::save, {"input"}, changesPlanned,
        "The whole planned expense; an empty id creates one.");
  r.add("FutureExpenses", "Delete", this, &FutureExpenses::remove, {"id"}, changesPlanned);
}

Result<std::vector<model::FutureExpense>> FutureExpenses::listByProfile(
    const std::string& profileId) {
  return repo::FutureExpenses(db_).listByProfile(profileId);
}

Result<model::FutureExpense> FutureExpenses::save(const SaveFutureExpenseInput& input) {
  model::FutureExpense e = normalised(input);
  repo::FutureExpenses expenses(db_);
  if (e.ID.empty()) {
    // The id is set before the insert, so that the error text and the read-back below both use the
    // new one.
    e.ID = env_.newId("fe");
    if (auto inserted = expenses.insert(e); !inserted) {
      return saveFailed("insert planned expense", e, inserted.error());
    }
  } else if (auto updated = expenses.update(e); !updated) {
    return saveFailed("update planned expense", e, updated.error());
  }
  auto stored = expenses.get(e.ID);
  if (!stored) {
    return saveFailed("read back planned expense", e, stored.error());
  }
  return stored;
}

Result<void> FutureExpenses::remove(const std::string& id) {
  return repo::FutureExpenses(db_).remove(id);
}

}  // namespace fernbook::service
