// The rate table every figure converts with, and conversion between currencies. The value map
// V gives, per currency code, the value of one unit in the base currency B; V[B] is always 1.
// A view reads the table once per call (rateTable) and hands it to every figure it composes.
#pragma once

#include <map>
#include <string>

#include "apperror/result.h"
#include "db/dbtx.h"
#include "model/records.h"

namespace fernbook::figures {

using ValueMap = std::map<std::string, double>;

// V from rates R (units per US dollar): V[c] = R[B] / R[c] for each c with R[c] > 0, and V[B] = 1.
// When R has no usable rate for B, V holds B alone, so no two currencies convert.
ValueMap buildValueMap(const std::map<std::string, double>& rates, const std::string& base);

struct Converted {
  double amount = 0;
  bool hasRate = false;
};

// The amount unchanged when from == to; 0 without rate when either side has no value above 0;
// otherwise amount * V[from] / V[to], not rounded.
Converted convert(double amount, const std::string& from, const std::string& to,
                  const ValueMap& values);

// The stored rates, or the shipped seed while none is stored.
Result<model::FxSnapshot> currentRates(db::DBTX& db);

// The setting base_currency; "usd" when missing, empty or unreadable (then logged).
std::string baseCurrency(db::DBTX& db);

// The value map of the current rates in the base currency.
Result<ValueMap> rateTable(db::DBTX& db);

}  // namespace fernbook::figures
