#include "app/services.h"

namespace fernbook::app {

Services services(App& app) {
  db::Database& db = app.db();
  const service::CtxFn ctx = app.ctxFn();
  Services s;
  s.app = std::make_unique<service::App>(db, app.dataDir(), ctx);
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
  s.updates = std::make_unique<service::Updates>(updates::NewChecker(), ctx);
  return s;
}

void Services::registerAll(bind::Registry& r) {
  app->Register(r);
  onboarding->Register(r);
  profiles->Register(r);
  accounts->Register(r);
  assets->Register(r);
  categories->Register(r);
  transactions->Register(r);
  futureExpenses->Register(r);
  budgets->Register(r);
  fx->Register(r);
  appSettings->Register(r);
  dashboard->Register(r);
  reports->Register(r);
  budgetView->Register(r);
  accountView->Register(r);
  assetView->Register(r);
  everyone->Register(r);
  csvImport->Register(r);
  updates->Register(r);
}

}  // namespace fernbook::app
