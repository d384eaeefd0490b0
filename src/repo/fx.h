// The rate repository: the one stored rate snapshot (row 1 of fx_snapshot) and the currencies
// the data uses. The synchroniser writes through it (fxsync::DatabaseStore).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "db/dbtx.h"
#include "model/records.h"

namespace fernbook::repo {

class Fx {
 public:
  explicit Fx(db::DBTX& db) : db_(db) {}

  // Nothing when no snapshot is stored; a stored rate text that does not decode is an error.
  Result<std::optional<model::FxSnapshot>> snapshot();
  // Inserts row 1 or replaces its date, rates and fetch time in one statement.
  Result<void> saveSnapshot(const model::FxSnapshot& snapshot);
  // The distinct currencies of all accounts, assets, planned expenses and profile base
  // currencies, ascending.
  Result<std::vector<std::string>> currenciesInUse();

 private:
  db::DBTX& db_;
};

}  // namespace fernbook::repo
