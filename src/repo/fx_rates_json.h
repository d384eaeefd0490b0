// The stored form of a rate map: one compact JSON object, keys in ascending order, each number
// in the shortest form that reads back to the same double ({"btc":1.3029434e-05,"eur":0.9}).
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "apperror/result.h"

namespace fernbook::repo {

using RateMap = std::map<std::string, double>;

// Fails on a value that has no JSON form (NaN, infinity).
Result<std::string> encodeRates(const RateMap& rates);

// Reads a stored rate map; anything but a JSON object of numbers is an error.
Result<RateMap> decodeRates(std::string_view text);

}  // namespace fernbook::repo
