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
  AppSettings(db::Database& db, CtxFn ctx) : db_(db), ctx_(std::move(ctx)) {}

  void registerOperations(bind::Registry& registry);

  Result<std::map<std::string, std::string>> getAll();
  // Stored exactly as given: no trimming, no lower-casing, any key.
  Result<void> set(const std::string& key, const std::string& value);

 private:
  db::Database& db_;
  CtxFn ctx_;
};

}  // namespace fernbook::service
