/*
 * Builds the services over one database handle and one context accessor, then binds their
 * operations into a registry. services() has to run first, because registerAll() calls through
 * every pointer it fills. Changes announced by the registry go out as page events through the
 * context current at that moment.
 */
#include "app/services.h"

namespace fernbook::app {

Services services(App& app) {
  db::Database& db = app.db();
  // Holds the accessor rather than a context, so the services can be built before startup() has
  // stored one.
  const service::Env env{app.ctxFn()};
  Services s;
  s.env = env;
  // The callback keeps a reference to the App, which therefore has to outlive this service.
  s.app = std::make_unique<service::AppService>(db, app.dataDir(), env, app.commandLine(),
                                                [&app] { app.stopSnapshot(); });
  s.onboarding = std::make_unique<service::Onboarding>(db, env);
  s.profiles = std::make_unique<service::Profiles>(db, env);
  s.accounts = std::make_unique<service::Accounts>(db, env);
  s.assets = std::make_unique<service::Assets>(db, env);
  s.categories = std::make_unique<service::Categories>(db, env);
  s.transactions = std::make_unique<service::Transactions>(db, env);
  s.futureExpenses = std::make_unique<service::FutureExpenses>(db, env);
  s.budgets = std::make_unique<service::Budgets>(db, env);
  // A borrowed pointer that stays owned by the App; it is null when no synchroniser was set, as in
  // the demo profile.
  s.fx = std::make_unique<service::Fx>(db, env, app.fxSyncer());
  s.appSettings = std::make_unique<service::AppSettings>(db, env);
  s.dashboard = std::make_unique<service::Dashboard>(db, env);
  s.reports = std::make_unique<service::Reports>(db, env);
  s.budgetView = std::make_unique<service::BudgetView>(db, env);
  s.accountView = std::make_unique<service::AccountView>(db, env);
  s.assetView = std::make_unique<service::AssetView>(db, env);
  s.everyone = std::make_unique<service::Everyone>(db, env);
  s.csvImport = std::make_unique<service::CsvImport>(db, env);
  s.transferMatching = std::make_unique<service::TransferMatching>(db, env);
  s.importHistory = std::make_unique<service::ImportHistory>(db, env);
  s.updates = std::make_unique<service::Updates>(updates::newChecker(), env);
  s.history = std::make_unique<service::History>(db, env);
  return s;
}

void Services::registerAll(bind::Registry& r) {
  app->registerOperations(r);
  onboarding->registerOperations(r);
  profiles->registerOperations(r);
  accounts->registerOperations(r);
  assets->registerOperations(r);
  categories->registerOperations(r);
  transactions->registerOperations(r);
  futureExpenses->registerOperations(r);
  budgets->registerOperations(r);
  fx->registerOperations(r);
  appSettings->registerOperations(r);
  dashboard->registerOperations(r);
  reports->registerOperations(r);
  budgetView->registerOperations(r);
  accountView->registerOperations(r);
  assetView->registerOperations(r);
  everyone->registerOperations(r);
  csvImport->registerOperations(r);
  transferMatching->registerOperations(r);
  importHistory->registerOperations(r);
  updates->registerOperations(r);
  history->registerOperations(r);
  r.keepStepsIn(history.get());
  // Captures a copy of env instead of this, so the callback does not depend on where the Services
  // object lives.
  r.announceChangesTo([env = env](const model::Json& change) {
    // Before start-up there is no context, and a context may carry no events; the change is then
    // not sent.
    if (const auto ctx = env.context(); ctx && ctx->events != nullptr) {
      ctx->events->emit("data:changed", change);
    }
  });
}

}  // namespace fernbook::app
