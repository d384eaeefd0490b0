/*
 * Turns stored units-per-dollar rates into the value of one unit in the base currency, and
 * converts amounts by the ratio of two such values. rateTable joins the snapshot and the base
 * setting through buildValueMap; convert then needs only the finished map, not the database.
 */
#include "figures/rate_table.h"

#include "fxsync/seed.h"
#include "logging/logger.h"
#include "repo/fx.h"
#include "repo/settings.h"

namespace fernbook::figures {
namespace {

// The value of a code, or 0 when V has none.
double valueOf(const ValueMap& values, const std::string& code) {
  const auto it = values.find(code);
  return it == values.end() ? 0 : it->second;
}

}  // namespace

ValueMap buildValueMap(const std::map<std::string, double>& rates, const std::string& base) {
  ValueMap values;
  const auto baseRate = rates.find(base);
  if (baseRate != rates.end() && baseRate->second > 0) {
    for (const auto& [code, rate] : rates) {
      if (rate > 0) {
        // With a base at 0.8 per dollar and a code at 0.5, one unit of that code is worth 0.8 /
        // 0.5 = 1.6 base units.
        values[code] = baseRate->second / rate;
      }
    }
  }
  // Set last, so the base is exactly 1 even without a usable rate of its own.
  values[base] = 1;
  return values;
}

Converted convert(double amount, const std::string& from, const std::string& to,
                  const ValueMap& values) {
  if (from == to) {
    return {amount, true};
  }
  const double fromValue = valueOf(values, from);
  const double toValue = valueOf(values, to);
  // The negated form also turns away NaN.
  if (!(fromValue > 0) || !(toValue > 0)) {
    return {0, false};
  }
  return {amount * fromValue / toValue, true};
}

Result<model::FxSnapshot> currentRates(db::DBTX& db) {
  auto stored = repo::Fx(db).snapshot();
  if (!stored) {
    return stored.error();
  }
  if (*stored) {
    return std::move(**stored);
  }
  return fxsync::seed();
}

std::string baseCurrency(db::DBTX& db) {
  auto base = repo::Settings(db).get(repo::setting_key::kBaseCurrency);
  if (!base) {
    logging::line("exchange rates: read the base currency: " + base.error().text());
  }
  return base && !base->empty() ? *base : std::string("usd");
}

Result<ValueMap> rateTable(db::DBTX& db) {
  auto rates = currentRates(db);
  if (!rates) {
    return rates.error();
  }
  return buildValueMap(rates->Rates, baseCurrency(db));
}

}  // namespace fernbook::figures
