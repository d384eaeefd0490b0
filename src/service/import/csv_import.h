// The bound service `CsvImport`. Its operations join as their features are built.
#pragma once

#include <string>

#include "bind/registry.h"
#include "db/database.h"
#include "service/context.h"

namespace fernbook::service {

class CsvImport {
 public:
  CsvImport(db::Database& db, CtxFn ctx) : db_(db), ctx_(std::move(ctx)) {}

  void registerOperations(bind::Registry& registry);

  // The open-file dialog for a statement file: the chosen path, or "" when cancelled.
  Result<std::string> pickFile();

 private:
  [[maybe_unused]] db::Database& db_;
  CtxFn ctx_;
};

}  // namespace fernbook::service
