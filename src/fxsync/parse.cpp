#include "fxsync/parse.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "text/ascii.h"

namespace fernbook::fxsync {
namespace {

using Json = nlohmann::json;

Error invalid() {
  return Error(kInvalidRates, apperror::Kind::Response);
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Four digits, a hyphen, two digits, a hyphen, two digits; the calendar is not checked.
bool shapedLikeDate(const std::string& s) {
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') {
    return false;
  }
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (!isDigit(s[i])) {
      return false;
    }
  }
  return true;
}

// A key that is absent or null reads as its empty value; any other type is an error.
bool readText(const Json& doc, const char* key, std::string& out) {
  const auto it = doc.find(key);
  if (it == doc.end() || it->is_null()) {
    return true;
  }
  if (!it->is_string()) {
    return false;
  }
  out = it->get<std::string>();
  return true;
}

}  // namespace

Result<model::FxSnapshot> parse(std::string_view bytes) {
  // The non-throwing parse rejects malformed text, trailing data, invalid UTF-8 and numbers
  // too large for a double.
  const Json doc = Json::parse(bytes, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    return invalid();
  }
  std::string date;
  std::string base;
  if (!readText(doc, "date", date) || !readText(doc, "base", base)) {
    return invalid();
  }
  // Absent, null or not an object: no rates at all.
  const auto rates = doc.find("rates");
  if (base != "usd" || !shapedLikeDate(date) || rates == doc.end() || !rates->is_object() ||
      rates->size() < kMinRates) {
    return invalid();
  }
  model::FxSnapshot snapshot;
  snapshot.Date = date;
  for (const auto& [code, value] : rates->items()) {
    if (!value.is_number()) {
      return invalid();
    }
    const double rate = value.get<double>();
    if (!std::isfinite(rate) || !(rate > 0)) {
      return invalid();
    }
    snapshot.Rates[text::lowerAscii(code)] = rate;
  }
  return snapshot;
}

}  // namespace fernbook::fxsync
