/*
 * Prepares logging and then builds the App step by step, each step using what the one before it
 * produced. A logging failure lets the program go on, while any failure in newApp() ends the start
 * with an error that names the step. No rate thread runs yet; App::startup() starts it.
 */
#include "app/startup.h"

#include <filesystem>

#include "fxsync/store.h"
#include "httpclient/vendor.h"
#include "logging/logger.h"
#include "paths/paths.h"
#include "service/ledger/category_repair.h"

namespace fernbook::app {
namespace {

// Creates missing parent folders too. A folder that already exists is no error, so this can run at
// every start.
Result<void> createDataDir(const std::string& dir) {
  namespace fs = std::filesystem;
  // With an error code passed in, a failure is reported there instead of thrown, and becomes a
  // Result like the other steps.
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    return Error("mkdir " + dir + ": " + ec.message(), apperror::Kind::Filesystem);
  }
  return {};
}

// The rate synchroniser, except in the demo profile, which never asks the vendor service; an
// invalid profile name counts as no name here.
std::unique_ptr<fxsync::Syncer> rateSyncer(db::Database& db) {
  const auto profile = paths::activeProfile();
  if (profile && *profile == "demo") {
    return nullptr;
  }
  return std::make_unique<fxsync::Syncer>(httpclient::vendorServiceBaseUrl(),
                                          std::make_unique<fxsync::DatabaseStore>(db));
}

}  // namespace

void setupLogging() {
  auto logPath = paths::logPath();
  if (!logPath) {
    logging::line("resolve log path: " + logPath.error().text());
    // Without a path there is no file to set up, so logging stays as it was.
    return;
  }
  if (auto ready = logging::setup(*logPath); !ready) {
    logging::line("logging setup (" + *logPath + "): " + ready.error().text());
  }
}

Result<std::unique_ptr<App>> newApp() {
  auto resolved = paths::resolve();
  if (!resolved) {
    return resolved.error().wrap("resolve data dir");
  }
  if (auto made = createDataDir(resolved->DataDir); !made) {
    return made.error().wrap("create db dir");
  }
  auto db = db::Database::open(resolved->DbPath);
  if (!db) {
    return db.error().wrap("open db (" + resolved->DbPath + ")");
  }
  // Repairs the categories before the App exists, so no service or rate loop can use the database
  // at the same time.
  if (auto repaired = service::normalizeCategories(**db); !repaired) {
    return repaired.error().wrap("normalize categories");
  }
  auto app = std::make_unique<App>(std::move(*db), std::move(*resolved));
  // Goes through the App because the local handle was moved from on the line above. The App
  // declares its synchroniser after the database, so the synchroniser is destroyed first.
  app->setFxSyncer(rateSyncer(app->db()));
  return app;
}

}  // namespace fernbook::app
