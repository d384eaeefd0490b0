// The bound service `AccountView`: the account screen's header (balance, its value in the
// base currency and the rate used, this month's money in and out, the counts) and its endless
// register, one page at a time, with transfer counterparts and split parts filled in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bind/registry.h"
#include "db/database.h"
#include "model/records.h"
#include "service/context.h"
#include "service/ledger/transactions/records.h"

namespace fernbook::service {

struct AccountHeaderDto {
  model::Account Account;
  double BalanceInBase = 0;
  bool HasRate = false;
  std::string BaseCurrency;
  std::string RateText;
  double InflowMonth = 0;
  double OutflowMonth = 0;
  int64_t TxnCount = 0;
  int64_t UnreviewedCount = 0;
  int64_t UncategorizedCount = 0;
};
inline auto recordFields(std::type_identity<AccountHeaderDto>) {
  return std::tuple{
      model::Doc{"`AccountView.Header`: the account screen's summary and the "
                 "register's badges."},
      model::Field{"account", &AccountHeaderDto::Account},
      model::Field{"balance_in_base", &AccountHeaderDto::BalanceInBase},
      model::Field{"has_rate", &AccountHeaderDto::HasRate},
      model::Field{"base_currency", &AccountHeaderDto::BaseCurrency},
      model::Field{"rate_text", &AccountHeaderDto::RateText}.doc("Empty when no rate applies."),
      model::Field{"inflow_month", &AccountHeaderDto::InflowMonth},
      model::Field{"outflow_month", &AccountHeaderDto::OutflowMonth}.doc("Negative or 0."),
      model::Field{"txn_count", &AccountHeaderDto::TxnCount},
      model::Field{"unreviewed_count", &AccountHeaderDto::UnreviewedCount},
      model::Field{"uncategorized_count", &AccountHeaderDto::UncategorizedCount}};
}

class AccountView {
 public:
  AccountView(db::Database& db, Env env) : db_(db), env_(std::move(env)) {}

  void registerOperations(bind::Registry& registry);

  Result<AccountHeaderDto> header(const std::string& accountId);
  // One page of top-level rows, newest first; `status` is "unreviewed", "uncategorized" or
  // anything else for all rows.
  Result<std::vector<TransactionWithMeta>> transactions(const std::string& accountId,
                                                        const std::string& search,
                                                        const std::string& status, int64_t limit,
                                                        int64_t offset);
  // Where a top-level row stands in its account's unfiltered register: the offset of the page
  // row that shows it, so the page can open the register there.
  Result<int64_t> registerPosition(const std::string& transactionId);

 private:
  db::Database& db_;
  Env env_;
};

}  // namespace fernbook::service
