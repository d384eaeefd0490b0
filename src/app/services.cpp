#include "app/services.h"

namespace fernbook::app {

Services services(App& app) {
  db::Database& db = app.db();
  const service::CtxFn ctx = app.ctxFn();
  Services s;
  s.app = std::make_unique<service::AppService>(db, app.dataDir(), ctx);
  s.onboarding = std::make_unique<service::Onboarding>(db, ctx);
  s.profiles = std::make_unique<service::Profiles>(db, ctx);
  s.accounts = std::make_unique<service::Accounts>(db, ctx);
  s.assets = std::make_unique<service::Assets>(db, ctx);
  s.categories = std::make_unique<service::Categories>(db, ctx);
  s.transactions = std::make_unique<service::Transactions>(db, ctx);
  s.futureExpenses = std::make_unique<service::FutureExpenses>(db, ctx);
  s.budgets = std::make_unique<service::Budgets>(db, ctx);
  s.fx = std::make_unique<service::Fx>(db, ctx, app.fxSyncer());
  s.appSettings = std::make_unique<service::AppSettings>(db, ctx);
  s.dashboard = std::make_unique<service::Dashboard>(db, ctx);
  s.reports = std::make_unique<service::Reports>(db, ctx);
  s.budgetView = std::make_unique<service::BudgetView>(db, ctx);
  s.accountView = std::make_unique<service::AccountView>(db, ctx);
  s.assetView = std::make_unique<service::AssetView>(db, ctx);
  s.everyone = std::make_unique<service::Everyone>(db, ctx);
  s.csvImport = std::make_unique<service::CsvImport>(db, ctx);
  s.updates = std::make_unique<service::Updates>(updates::newChecker(), ctx);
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
  updates->registerOperations(r);
}

}  // namespace fernbook::app
