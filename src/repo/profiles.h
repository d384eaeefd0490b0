// Profiles, stored in the table `workspaces`.
#pragma once

#include <string>
#include <vector>

#include "db/dbtx.h"
#include "model/records.h"

namespace fernbook::repo {

class Profiles {
 public:
  explicit Profiles(db::DBTX& db) : db_(db) {}

  Result<void> insert(const model::Profile& profile);
  Result<void> update(const model::Profile& profile);
  Result<void> remove(const std::string& id);
  Result<model::Profile> get(const std::string& id);
  // In listing order: sort_order, then created_at.
  Result<std::vector<model::Profile>> list();

 private:
  db::DBTX& db_;
};

}  // namespace fernbook::repo
