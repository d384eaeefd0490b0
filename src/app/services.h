// The 21 bound services, built in the order the page knows them, each over the one database
// handle and holding the context accessor.
#pragma once

#include <memory>

#include "app/app.h"
#include "bind/registry.h"
#include "service/budget/budget_view.h"
#include "service/budget/budgets.h"
#include "service/budget/future_expenses.h"
#include "service/history/history.h"
#include "service/import/csv_import.h"
#include "service/import/import_history.h"
#include "service/import/transfer_matching.h"
#include "service/ledger/accounts.h"
#include "service/ledger/assets.h"
#include "service/ledger/categories.h"
#include "service/ledger/onboarding.h"
#include "service/ledger/profiles.h"
#include "service/ledger/transactions/transactions.h"
#include "service/rates/fx.h"
#include "service/settings/app_service.h"
#include "service/settings/app_settings.h"
#include "service/updates/updates.h"
#include "service/views/account_view.h"
#include "service/views/asset_view.h"
#include "service/views/dashboard.h"
#include "service/views/everyone.h"
#include "service/views/reports.h"

namespace fernbook::app {

struct Services {
  std::unique_ptr<service::AppService> app;
  std::unique_ptr<service::Onboarding> onboarding;
  std::unique_ptr<service::Profiles> profiles;
  std::unique_ptr<service::Accounts> accounts;
  std::unique_ptr<service::Assets> assets;
  std::unique_ptr<service::Categories> categories;
  std::unique_ptr<service::Transactions> transactions;
  std::unique_ptr<service::FutureExpenses> futureExpenses;
  std::unique_ptr<service::Budgets> budgets;
  std::unique_ptr<service::Fx> fx;
  std::unique_ptr<service::AppSettings> appSettings;
  std::unique_ptr<service::Dashboard> dashboard;
  std::unique_ptr<service::Reports> reports;
  std::unique_ptr<service::BudgetView> budgetView;
  std::unique_ptr<service::AccountView> accountView;
  std::unique_ptr<service::AssetView> assetView;
  std::unique_ptr<service::Everyone> everyone;
  std::unique_ptr<service::CsvImport> csvImport;
  std::unique_ptr<service::TransferMatching> transferMatching;
  std::unique_ptr<service::ImportHistory> importHistory;
  std::unique_ptr<service::Updates> updates;
  // Every other service's writes are its steps.
  std::unique_ptr<service::History> history;
  // What the services were built with; its context carries the page's events.
  service::Env env;

  // Registers every operation of every service, in service order, and sends the change each
  // write announces to the page as the event "data:changed".
  void registerAll(bind::Registry& registry);
};

// Expects an App whose synchroniser, if any, is already set. The result refers back to that App,
// so destroy the services first; Launched gets this order by declaring the App before them.
Services services(App& app);

}  // namespace fernbook::app
