// The bound service `FutureExpenses`. Its operations join as their features are built.
#pragma once

#include "bind/registry.h"
#include "db/database.h"
#include "service/context.h"

namespace fernbook::service {

class FutureExpenses {
 public:
  FutureExpenses(db::Database& db, Env env) : db_(db), env_(std::move(env)) {}

  void registerOperations(bind::Registry& registry);

 private:
  [[maybe_unused]] db::Database& db_;
  Env env_;
};

}  // namespace fernbook::service
