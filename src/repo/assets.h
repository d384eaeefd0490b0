// Assets: valued possessions of a profile with one hand-entered value and no transactions.
#pragma once

#include <string>
#include <vector>

#include "db/dbtx.h"
#include "model/records.h"

namespace fernbook::repo {

class Assets {
 public:
  explicit Assets(db::DBTX& db) : db_(db) {}

  Result<void> insert(const model::Asset& asset);
  // Writes name, value, currency and sort order; never the profile.
  Result<void> update(const model::Asset& asset);
  Result<model::Asset> get(const std::string& id);
  // By sort_order, then created_at.
  Result<std::vector<model::Asset>> listByProfile(const std::string& profileId);
  Result<void> remove(const std::string& id);

 private:
  db::DBTX& db_;
};

}  // namespace fernbook::repo
