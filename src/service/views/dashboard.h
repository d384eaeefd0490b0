// The bound service `Dashboard`: one month of one profile in its base currency. Net worth at
// the month's end and its change, assets and liabilities, the month's spending and income,
// spending by top-level category with the transactions behind it and the category's budget,
// the twelve most recent transactions, and twelve months of history.
#pragma once

#include <string>
#include <vector>

#include "bind/registry.h"
#include "db/database.h"
#include "model/records.h"
#include "service/context.h"
#include "service/ledger/transactions/records.h"

namespace fernbook::service {

struct CategoryAmount {
  std::string CategoryId;
  std::string Name;
  std::string Color;
  double Amount = 0;  // spending, positive
  double Budget = 0;  // the category's own budget row for the month
  // Newest date first, amounts converted into the base currency.
  std::vector<TransactionWithMeta> Transactions;
};
inline auto recordFields(std::type_identity<CategoryAmount>) {
  return std::tuple{model::Field{"category_id", &CategoryAmount::CategoryId},
                    model::Field{"name", &CategoryAmount::Name},
                    model::Field{"color", &CategoryAmount::Color},
                    model::Field{"amount", &CategoryAmount::Amount},
                    model::Field{"budget", &CategoryAmount::Budget},
                    model::Field{"transactions", &CategoryAmount::Transactions}};
}

// Spending credited to none of the profile's categories: rows without a category, or with one
// that no longer exists. With the category entries it adds up to the month's spending.
struct UncategorizedAmount {
  double Amount = 0;  // spending, positive; 0 when there is none
  // Newest date first, amounts converted into the base currency; null when there are none.
  std::vector<TransactionWithMeta> Transactions;
};
inline auto recordFields(std::type_identity<UncategorizedAmount>) {
  return std::tuple{model::Field{"amount", &UncategorizedAmount::Amount},
                    model::Field{"transactions", &UncategorizedAmount::Transactions}};
}

struct NetWorthPoint {
  std::string Month;  // "Mar '25"
  double Net = 0;
};
inline auto recordFields(std::type_identity<NetWorthPoint>) {
  return std::tuple{model::Field{"month", &NetWorthPoint::Month},
                    model::Field{"net", &NetWorthPoint::Net}};
}

struct SpendIncomePoint {
  std::string Month;
  double Spend = 0;
  double Income = 0;
};
inline auto recordFields(std::type_identity<SpendIncomePoint>) {
  return std::tuple{model::Field{"month", &SpendIncomePoint::Month},
                    model::Field{"spend", &SpendIncomePoint::Spend},
                    model::Field{"income", &SpendIncomePoint::Income}};
}

struct DashboardDto {
  model::Profile Profile;
  double NetWorth = 0;
  double NetWorthDelta = 0;
  double TotalAssets = 0;
  double TotalLiabilities = 0;
  double MonthSpend = 0;
  double MonthIncome = 0;
  std::vector<CategoryAmount> SpendByCategory;          // largest first; null when empty
  UncategorizedAmount UncategorizedSpend;               // always present
  std::vector<TransactionWithMeta> RecentTransactions;  // null when none
  std::vector<NetWorthPoint> History;                   // 12 points, oldest first
  std::vector<SpendIncomePoint> SpendIncomeHistory;     // the same months
};
inline auto recordFields(std::type_identity<DashboardDto>) {
  return std::tuple{model::Field{"profile", &DashboardDto::Profile},
                    model::Field{"net_worth", &DashboardDto::NetWorth},
                    model::Field{"net_worth_delta", &DashboardDto::NetWorthDelta},
                    model::Field{"total_assets", &DashboardDto::TotalAssets},
                    model::Field{"total_liabilities", &DashboardDto::TotalLiabilities},
                    model::Field{"month_spend", &DashboardDto::MonthSpend},
                    model::Field{"month_income", &DashboardDto::MonthIncome},
                    model::Field{"spend_by_category", &DashboardDto::SpendByCategory},
                    model::Field{"uncategorized_spend", &DashboardDto::UncategorizedSpend},
                    model::Field{"recent_transactions", &DashboardDto::RecentTransactions},
                    model::Field{"history", &DashboardDto::History},
                    model::Field{"spend_income_history", &DashboardDto::SpendIncomeHistory}};
}

class Dashboard {
 public:
  Dashboard(db::Database& db, Env env) : db_(db), env_(std::move(env)) {}

  void registerOperations(bind::Registry& registry);

  Result<DashboardDto> view(const std::string& profileId, int year, int month);

 private:
  db::Database& db_;
  Env env_;
};

}  // namespace fernbook::service
