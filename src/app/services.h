// The 19 bound services, built in the order the page knows them, each over the one database
// handle and holding the context accessor.
#pragma once

#include <memory>

#include "app/app.h"
#include "bind/registry.h"
#include "service/account_view.h"
#include "service/accounts.h"
#include "service/app_service.h"
#include "service/app_settings.h"
#include "service/asset_view.h"
#include "service/assets.h"
#include "service/budget_view.h"
#include "service/budgets.h"
#include "service/categories.h"
#include "service/csv_import.h"
#include "service/dashboard.h"
#include "service/everyone.h"
#include "service/future_expenses.h"
#include "service/fx.h"
#include "service/onboarding.h"
#include "service/profiles.h"
#include "service/reports.h"
#include "service/transactions.h"
#include "service/updates.h"

namespace fernbook::app {

struct Services {
  std::unique_ptr<service::App> app;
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
  std::unique_ptr<service::Updates> updates;

  // Registers every operation of every service, in service order.
  void registerAll(bind::Registry& registry);
};

Services services(App& app);

}  // namespace fernbook::app
