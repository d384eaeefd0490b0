// Amounts as the budget figures and reports show them.
#pragma once

#include <cmath>

namespace fernbook::model {

// Rounded to cents, halves away from zero (10.125 → 10.13, −10.125 → −10.13). Stored amounts
// are never rounded; only the figures computed from them are.
inline double roundCents(double amount) {
  return std::round(amount * 100) / 100;
}

}  // namespace fernbook::model
