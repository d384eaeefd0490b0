// The start-up object: the database handle, the resolved data location and the shell's context
// once the start-up hook has run. It offers the shell its two lifecycle hooks and no operation
// to the page.
#pragma once

#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

#include "db/database.h"
#include "fxsync/syncer.h"
#include "paths/paths.h"
#include "service/context.h"

namespace fernbook::app {

class App {
 public:
  App(std::unique_ptr<db::Database> dbh, paths::Resolved dataDir)
      : dbh_(std::move(dbh)), dataDir_(std::move(dataDir)) {}
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Start-up hook: keeps the context for the operations and starts the rate loop, if any.
  void startup(std::shared_ptr<const service::Context> ctx);
  // Shutdown hook: ends the rate loop, waits for the start-up snapshot, closes the database.
  void shutdown();

  // The program's command line, to start it again the same way after the data folder moved.
  void setCommandLine(std::vector<std::string> argv) { commandLine_ = std::move(argv); }
  [[nodiscard]] const std::vector<std::string>& commandLine() const { return commandLine_; }

  // The start-up snapshot still being written, stopped at shutdown.
  void keepSnapshot(std::jthread copy);
  // Stops a snapshot still being written and waits for it to remove its unfinished copy (a
  // batch of pages at most); the next start takes one. Safe from any thread, and again.
  void stopSnapshot();

  // The daily rate synchroniser; absent for the demo profile.
  void setFxSyncer(std::unique_ptr<fxsync::Syncer> syncer) { fxSyncer_ = std::move(syncer); }
  fxsync::Syncer* fxSyncer() { return fxSyncer_.get(); }

  // The context accessor handed to every service.
  [[nodiscard]] service::CtxFn ctxFn();
  db::Database& db() { return *dbh_; }
  [[nodiscard]] const paths::Resolved& dataDir() const { return dataDir_; }

 private:
  std::mutex mu_;
  std::shared_ptr<const service::Context> ctx_;
  std::unique_ptr<db::Database> dbh_;
  paths::Resolved dataDir_;
  std::vector<std::string> commandLine_;
  // After the database: the synchroniser's store uses it.
  std::unique_ptr<fxsync::Syncer> fxSyncer_;
  // Stopped by the shell's context or by shutdown(), whichever comes first.
  std::stop_source fxStop_;
  std::thread fxLoop_;
  std::mutex snapshotMu_;
  std::jthread snapshot_;  // guarded by snapshotMu_

  void stopFxLoop();
};

}  // namespace fernbook::app
