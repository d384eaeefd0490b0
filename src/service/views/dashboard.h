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
  double Amount = 0;
  double Budget = 0;  // the category's own budget row for the month
  std::vector<TransactionWithMeta> Transactions;
};
inline auto recordFields(std::type_identity<CategoryAmount>) {
  return std::tuple{
      model::Doc{"One top-level category's spending in a month, in the base currency."},
      model::Field{"category_id", &CategoryAmount::CategoryId},
      model::Field{"name", &CategoryAmount::Name},
      model::Field{"color", &CategoryAmount::Color},
      model::Field{"amount", &CategoryAmount::Amount}.doc("Positive."),
      model::Field{"budget", &CategoryAmount::Budget},
      model::Field{"transactions", &CategoryAmount::Transactions}.doc(
          "Newest first; amounts already converted into the base currency (negative).")};
}

// Spending credited to none of the profile's categories: rows without a category, or with one
// that no longer exists. With the category entries it adds up to the month's spending.
struct UncategorizedAmount {
  double Amount = 0;
  std::vector<TransactionWithMeta> Transactions;
};
inline auto recordFields(std::type_identity<UncategorizedAmount>) {
  return std::tuple{
      model::Doc{"Spending credited to none of the profile's categories."},
      model::Field{"amount", &UncategorizedAmount::Amount}.doc("Positive; 0 when there is none."),
      model::Field{"transactions", &UncategorizedAmount::Transactions}.doc(
          "Newest first, converted into the base currency (negative).")};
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
  std::vector<CategoryAmount> SpendByCategory;
  UncategorizedAmount UncategorizedSpend;
  std::vector<TransactionWithMeta> RecentTransactions;
  std::vector<NetWorthPoint> History;
  std::vector<SpendIncomePoint> SpendIncomeHistory;  // the same months
};
inline auto recordFields(std::type_identity<DashboardDto>) {
  return std::tuple{
      model::Field{"profile", &DashboardDto::Profile},
      model::Field{"net_worth", &DashboardDto::NetWorth},
      model::Field{"net_worth_delta", &DashboardDto::NetWorthDelta},
      model::Field{"total_assets", &DashboardDto::TotalAssets},
      model::Field{"total_liabilities", &DashboardDto::TotalLiabilities},
      model::Field{"month_spend", &DashboardDto::MonthSpend},
      model::Field{"month_income", &DashboardDto::MonthIncome},
      model::Field{"spend_by_category", &DashboardDto::SpendByCategory}.doc("Largest first."),
      model::Field{"uncategorized_spend", &DashboardDto::UncategorizedSpend}.doc(
          "Together with `spend_by_category` it adds up to `month_spend`."),
      model::Field{"recent_transactions", &DashboardDto::RecentTransactions}.doc(
          "Amounts in each transaction's own account currency."),
      model::Field{"history", &DashboardDto::History}.doc("Twelve months, oldest first."),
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
