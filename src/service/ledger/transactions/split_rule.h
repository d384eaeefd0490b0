// When the parts of a split transaction add up to it: their sum, taken in order, within 0.005 of
// the amount. Amounts are decimals held in binary floating point, so a difference of exactly
// 0.005 can come out a few units in the last place above it (-0.1 and -0.205 against -0.3);
// rounding error of that size counts as the 0.005 it stands for.
#pragma once

#include <cfloat>
#include <cmath>
#include <span>

namespace fernbook::service {

inline bool splitPartsAddUp(std::span<const double> parts, double amount) {
  constexpr double kSplitTolerance = 0.005;
  double sum = 0;
  double magnitude = std::fabs(amount);
  for (const double part : parts) {
    sum += part;
    magnitude += std::fabs(part);
  }
  const double roundingSlack = 64 * DBL_EPSILON * std::fmax(1.0, magnitude);
  return std::fabs(sum - amount) <= kSplitTolerance + roundingSlack;
}

}  // namespace fernbook::service
