// Where the synchroniser keeps the one rate snapshot: the database at run time (DatabaseStore),
// a store that fails on purpose in tests.
#pragma once

#include <optional>

#include "apperror/result.h"
#include "db/dbtx.h"
#include "model/records.h"
#include "repo/fx.h"

namespace fernbook::fxsync {

class Store {
 public:
  virtual ~Store() = default;
  // The stored snapshot, or nothing when none has been stored yet.
  virtual Result<std::optional<model::FxSnapshot>> snapshot() = 0;
  virtual Result<void> saveSnapshot(const model::FxSnapshot& snapshot) = 0;
};

// The snapshot row of the rate repository.
class DatabaseStore : public Store {
 public:
  explicit DatabaseStore(db::DBTX& db) : rates_(db) {}

  Result<std::optional<model::FxSnapshot>> snapshot() override { return rates_.snapshot(); }
  Result<void> saveSnapshot(const model::FxSnapshot& snapshot) override {
    return rates_.saveSnapshot(snapshot);
  }

 private:
  repo::Fx rates_;
};

}  // namespace fernbook::fxsync
