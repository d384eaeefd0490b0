#include "app/startup.h"

#include <filesystem>

#include "app/startup_snapshot.h"
#include "files/private_files.h"
#include "fxsync/store.h"
#include "httpclient/vendor.h"
#include "logging/logger.h"
#include "paths/paths.h"
#include "service/ledger/category_repair.h"

namespace fernbook::app {
namespace {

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
    return;
  }
  // Made here rather than by the log itself, which sits below the file helpers.
  if (auto made = files::createPrivateFolders(std::filesystem::path(*logPath).parent_path());
      !made) {
    logging::line("logging setup: " + made.error().text());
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
  if (auto made = files::createPrivateFolders(resolved->DataDir); !made) {
    return made.error().wrap("create db dir");
  }
  auto db = db::Database::open(resolved->DbPath);
  if (!db) {
    return db.error().wrap("open db (" + resolved->DbPath + ")");
  }
  if (auto repaired = service::normalizeCategories(**db); !repaired) {
    return repaired.error().wrap("normalize categories");
  }
  std::jthread snapshot = startSnapshot(**db, timefmt::systemNow());
  auto app = std::make_unique<App>(std::move(*db), std::move(*resolved));
  app->keepSnapshot(std::move(snapshot));
  app->setFxSyncer(rateSyncer(app->db()));
  return app;
}

}  // namespace fernbook::app
