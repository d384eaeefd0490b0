// The bound service `AppSettings`: the page's read and write access to the settings table.
#pragma once

#include <map>
#include <string>

#include "bind/registry.h"
#include "db/database.h"
#include "service/context.h"

namespace fernbook::service {

class AppSettings {
 public:
  AppSettings(db::Database& db, Env env) : db_(db), env_(std::move(env)) {}

  void registerOperations(bind::Registry& registry);

  Result<std::map<std::string, std::string>> getAll();
  // Stored exactly as given: no trimming, no lower-casing, any key.
  Result<void> set(const std::string& key, const std::string& value);

 private:
  db::Database& db_;
  Env env_;
};

}  // namespace fernbook::service
