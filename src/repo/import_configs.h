// The saved import mapping of each account (table import_configs, one row per account, removed
// with the account). Values are stored as given; the service fills the defaults.
#pragma once

#include <optional>
#include <string>

#include "db/dbtx.h"
#include "model/records.h"

namespace fernbook::repo {

class ImportConfigs {
 public:
  explicit ImportConfigs(db::DBTX& db) : db_(db) {}

  // The account's mapping, or nothing when none is saved.
  Result<std::optional<model::ImportConfig>> get(const std::string& accountId);
  // Inserts the mapping, or replaces every column of the account's saved one.
  Result<void> upsert(const model::ImportConfig& config);

 private:
  db::DBTX& db_;
};

}  // namespace fernbook::repo
