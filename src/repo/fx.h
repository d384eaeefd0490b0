// The rate repository: the one stored rate snapshot (row 1 of fx_snapshot) and the currencies
// the data uses. It is the snapshot store the synchroniser writes through.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "db/dbtx.h"
#include "fxsync/store.h"
#include "model/records.h"

namespace fernbook::repo {

class Fx : public fxsync::Store {
 public:
  explicit Fx(db::DBTX& db) : db_(db) {}

  // Nothing when no snapshot is stored; a stored rate text that does not decode is an error.
  Result<std::optional<model::FxSnapshot>> Snapshot() override;
  // Inserts row 1 or replaces its date, rates and fetch time in one statement.
  Result<void> SaveSnapshot(const model::FxSnapshot& snapshot) override;
  // The distinct currencies of all accounts, assets, planned expenses and profile base
  // currencies, ascending.
  Result<std::vector<std::string>> CurrenciesInUse();

 private:
  db::DBTX& db_;
};

}  // namespace fernbook::repo
