// Conversion between currencies, shared by every view that adds amounts of different
// currencies. The value map V gives, per currency code, the value of one unit in the base
// currency B; V[B] is always 1.
#pragma once

#include <map>
#include <string>

namespace fernbook::service {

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

}  // namespace fernbook::service
