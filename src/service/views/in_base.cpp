/*
 * Reads the profile and the latest rates, then converts the amount. A failed read is only logged
 * and the conversion still runs, so the caller gets a result, not an error.
 */
#include "service/views/in_base.h"

#include "logging/logger.h"
#include "repo/profiles.h"
#include "service/system/fx.h"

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
  auto values = Fx(db, {}).latestAll();
  if (!values) {
    logging::line("value in base currency: read the rates: " + values.error().text());
  }
  // Stands in for unreadable rates, so an amount already in the base currency still counts in
  // full.
  const ValueMap none;
  const ValueMap& table = values ? *values : none;
  const Converted converted = convert(amount, currency, out.baseCurrency, table);
  out.value = converted.amount;
  out.hasRate = converted.hasRate;
  if (converted.hasRate && currency != out.baseCurrency) {
    out.rate = convert(1, currency, out.baseCurrency, table).amount;
  }
  return out;
}

}  // namespace fernbook::service
