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

struct SaveFutureExpenseInput {
  std::string ID;  // empty for a new planned expense
  std::string ProfileId;
  std::string Kind;
  std::string Name;
  std::string CategoryId;
  double Amount = 0;
  std::string Currency;
  std::optional<std::string> Cadence;
  int64_t Interval = 1;
  std::string StartsOn;
  bool Estimated = false;
};
inline auto recordFields(std::type_identity<SaveFutureExpenseInput>) {
  return std::tuple{model::Field{"id", &SaveFutureExpenseInput::ID},
                    model::Field{"profile_id", &SaveFutureExpenseInput::ProfileId},
                    model::Field{"kind", &SaveFutureExpenseInput::Kind},
                    model::Field{"name", &SaveFutureExpenseInput::Name},
                    model::Field{"category_id", &SaveFutureExpenseInput::CategoryId},
                    model::Field{"amount", &SaveFutureExpenseInput::Amount},
                    model::Field{"currency", &SaveFutureExpenseInput::Currency},
                    model::Field{"cadence", &SaveFutureExpenseInput::Cadence},
                    model::Field{"interval", &SaveFutureExpenseInput::Interval},
                    model::Field{"starts_on", &SaveFutureExpenseInput::StartsOn},
                    model::Field{"estimated", &SaveFutureExpenseInput::Estimated}};
}

class FutureExpenses {
 public:
  FutureExpenses(db::Database& db, CtxFn ctx) : db_(db), ctx_(std::move(ctx)) {}

  void registerOperations(bind::Registry& registry);

  // Ordered by start date.
  Result<std::vector<model::FutureExpense>> listByProfile(const std::string& profileId);
  // Inserts (empty id) or updates, then answers the row as stored.
  Result<model::FutureExpense> save(const SaveFutureExpenseInput& input);
  // An unknown id is not an error.
  Result<void> remove(const std::string& id);

 private:
  db::Database& db_;
  CtxFn ctx_;
};

}  // namespace fernbook::service
