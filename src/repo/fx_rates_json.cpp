/*
 * Builds the stored text of a rate map piece by piece, leaving the quoting of keys to the JSON
 * library, and parses it back with that library, turning bad input into errors.
 */
#include "repo/fx_rates_json.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace fernbook::repo {
namespace {

using Json = nlohmann::json;

// std::to_chars without a format gives the shortest text that round-trips, choosing the fixed
// or the exponent form, whichever is shorter.
std::string shortestNumber(double value) {
  // The shortest form of a double takes at most 24 characters (-2.2250738585072014e-308), so 64
  // suffice and the error code needs no check.
  char buf[64];
  const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
  return std::string(buf, end);
}

}  // namespace

Result<std::string> encodeRates(const RateMap& rates) {
  std::string out = "{";
  for (const auto& [code, rate] : rates) {
    if (!std::isfinite(rate)) {
      return Error("encode rates: unsupported value for " + code + ": " + shortestNumber(rate));
    }
    if (out.size() > 1) {
      out += ',';
    }
    // With replace, invalid UTF-8 in a code becomes U+FFFD where dump would otherwise throw.
    out += Json(code).dump(-1, ' ', false, Json::error_handler_t::replace);
    out += ':';
    out += shortestNumber(rate);
  }
  out += '}';
  return out;
}

Result<RateMap> decodeRates(std::string_view text) {
  // The last argument turns off exceptions: malformed text yields a discarded value.
  const Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    return Error("decode stored rates: not a JSON object");
  }
  RateMap rates;
  for (const auto& [code, value] : doc.items()) {
    if (!value.is_number()) {
      return Error("decode stored rates: rate of " + code + " is not a number");
    }
    rates.emplace(code, value.get<double>());
  }
  return rates;
}

}  // namespace fernbook::repo
