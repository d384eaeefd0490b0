// An account's balance or an asset's value in its profile's base currency, for the account
// and asset screens. A profile or a rate table that cannot be read does not fail the screen:
// the base currency stays empty or no rate is found, and the value counts 0.
#pragma once

#include <string>

#include "db/database.h"

namespace fernbook::service {

struct InBase {
  std::string baseCurrency;  // empty when the profile cannot be read
  double value = 0;          // 0 when no rate exists
  bool hasRate = false;      // true when no conversion is needed
  // Base-currency units per unit of the item's currency; 0 when the currencies are equal or
  // no rate exists.
  double rate = 0;
};

InBase inBase(db::Database& db, const std::string& profileId, double amount,
              const std::string& currency);

}  // namespace fernbook::service
