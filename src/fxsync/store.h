// Where the synchroniser keeps the one rate snapshot; the rate repository at run time, so the
// synchroniser itself depends on no particular repository.
#pragma once

#include <optional>

#include "apperror/result.h"
#include "model/records.h"

namespace fernbook::fxsync {

class Store {
 public:
  virtual ~Store() = default;
  // The stored snapshot, or nothing when none has been stored yet.
  virtual Result<std::optional<model::FxSnapshot>> Snapshot() = 0;
  virtual Result<void> SaveSnapshot(const model::FxSnapshot& snapshot) = 0;
};

}  // namespace fernbook::fxsync
