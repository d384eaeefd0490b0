// The bound service `Everyone`: every profile's dashboard for one month, combined in the
// application base currency. Combined net worth and its change, spending and income,
// spending by category name across profiles, a line per profile and the combined history.
#pragma once

#include <string>
#include <vector>

#include "bind/registry.h"
#include "db/database.h"
#include "model/records.h"
#include "service/context.h"
#include "service/views/dashboard.h"

namespace fernbook::service {

struct ProfileSummary {
  model::Profile Profile;
  double NetWorth = 0;
  double MonthSpend = 0;
  double MonthIncome = 0;
};
inline auto recordFields(std::type_identity<ProfileSummary>) {
  return std::tuple{model::Field{"profile", &ProfileSummary::Profile},
                    model::Field{"net_worth", &ProfileSummary::NetWorth},
                    model::Field{"month_spend", &ProfileSummary::MonthSpend},
                    model::Field{"month_income", &ProfileSummary::MonthIncome}};
}

struct EveryoneDto {
  std::string BaseCurrency;
  double NetWorth = 0;
  double NetWorthDelta = 0;
  double MonthSpend = 0;
  double MonthIncome = 0;
  // Merged by name; only id, name, colour and amount are filled. The spending without a
  // category comes last as the entry "uncategorized" (merged by that id, without a colour),
  // when there is some.
  std::vector<CategoryAmount> SpendByCategory;
  std::vector<ProfileSummary> PerProfile;
  std::vector<NetWorthPoint> History;
};
inline auto recordFields(std::type_identity<EveryoneDto>) {
  return std::tuple{
      model::Doc{"`Everyone.View`: every profile in one currency."},
      model::Field{"base_currency", &EveryoneDto::BaseCurrency},
      model::Field{"net_worth", &EveryoneDto::NetWorth},
      model::Field{"net_worth_delta", &EveryoneDto::NetWorthDelta},
      model::Field{"month_spend", &EveryoneDto::MonthSpend},
      model::Field{"month_income", &EveryoneDto::MonthIncome},
      model::Field{"spend_by_category", &EveryoneDto::SpendByCategory}.listedWhenEmpty().doc(
          "By name; the spending without a category last, as the entry \"uncategorized\"."),
      model::Field{"per_profile", &EveryoneDto::PerProfile},
      model::Field{"history", &EveryoneDto::History}};
}

class Everyone {
 public:
  Everyone(db::Database& db, Env env) : db_(db), env_(std::move(env)) {}

  void registerOperations(bind::Registry& registry);

  Result<EveryoneDto> view(int year, int month);

 private:
  db::Database& db_;
  Env env_;
};

}  // namespace fernbook::service
