/*
 * Converts one amount into its profile's base currency and reports whether a rate was found.
 * Either read may fail: the failure is logged and the conversion still runs, with an empty
 * currency or an empty rate table.
 */
#include "service/views/in_base.h"

#include "figures/rate_table.h"
#include "logging/logger.h"
#include "repo/profiles.h"

namespace fernbook::service {

InBase inBase(db::Database& db, const std::string& profileId, double amount,
              const std::string& currency) {
  InBase out;
  if (auto profile = repo::Profiles(db).get(profileId)) {
    out.baseCurrency = profile->BaseCurrency;
  } else {
    logging::line("value in base currency: read profile " + profileId + ": " +
                  profile.error().text());
  }
  auto values = figures::rateTable(db);
  if (!values) {
    logging::line("value in base currency: read the rates: " + values.error().text());
  }
  const figures::ValueMap none;
  const figures::ValueMap& table = values ? *values : none;
  const figures::Converted converted = figures::convert(amount, currency, out.baseCurrency, table);
  out.value = converted.amount;
  out.hasRate = converted.hasRate;
  if (converted.hasRate && currency != out.baseCurrency) {
    // Converting one unit gives the factor itself, which value divided by amount could not do for
    // an amount of 0.
    out.rate = figures::convert(1, currency, out.baseCurrency, table).amount;
  }
  return out;
}

}  // namespace fernbook::service
