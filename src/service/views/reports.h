// The bound service `Reports`. Its operations join as their features are built.
#pragma once

#include "bind/registry.h"
#include "db/database.h"
#include "service/context.h"

namespace fernbook::service {

class Reports {
 public:
  Reports(db::Database& db, CtxFn ctx) : db_(db), ctx_(std::move(ctx)) {}

  void registerOperations(bind::Registry& registry);

 private:
  [[maybe_unused]] db::Database& db_;
  CtxFn ctx_;
};

}  // namespace fernbook::service
