// The start-up object: the database handle, the resolved data location and the shell's context
// once the start-up hook has run. It is bound ahead of the services but exposes no operation.
#pragma once

#include <memory>
#include <mutex>

#include "db/database.h"
#include "paths/paths.h"
#include "service/context.h"

namespace fernbook::app {

class App {
 public:
  App(std::unique_ptr<db::Database> dbh, paths::Resolved dataDir)
      : dbh_(std::move(dbh)), dataDir_(std::move(dataDir)) {}

  // Start-up hook: keeps the context for the operations.
  void Startup(std::shared_ptr<const service::Context> ctx);
  // Shutdown hook: closes the database.
  void Shutdown();

  // The context accessor handed to every service.
  [[nodiscard]] service::CtxFn ctxFn();
  db::Database& db() { return *dbh_; }
  [[nodiscard]] const paths::Resolved& dataDir() const { return dataDir_; }

 private:
  std::mutex mu_;
  std::shared_ptr<const service::Context> ctx_;
  std::unique_ptr<db::Database> dbh_;
  paths::Resolved dataDir_;
};

}  // namespace fernbook::app
