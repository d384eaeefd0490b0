/*
 * Turns rates into values per unit of the base currency and converts amounts through that base.
 * Apart from the base, a code without a rate above 0 stays out of the map.
 */
#include "service/system/fx_convert.h"

namespace fernbook::service {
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
        // With usd 1, eur 0.8 and base eur, one usd is worth 0.8 / 1 = 0.8.
        values[code] = baseRate->second / rate;
      }
    }
  }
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
  // Written as a negation so that NaN is refused along with 0 and negative values.
  if (!(fromValue > 0) || !(toValue > 0)) {
    return {0, false};
  }
  return {amount * fromValue / toValue, true};
}

}  // namespace fernbook::service
