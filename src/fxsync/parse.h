// The rate document: {"date": "YYYY-MM-DD", "base": "usd", "rates": {code: units per dollar}},
// as the vendor service answers and as the shipped seed is written. Every document from the
// network passes parse() before anything is stored.
#pragma once

#include <string_view>

#include "apperror/result.h"
#include "model/records.h"

namespace fernbook::fxsync {

inline constexpr const char* kInvalidRates = "invalid rates response";
inline constexpr size_t kMinRates = 150;

// The document's date and rates (codes lower-cased); FetchedAt stays empty. Any failed test is
// the error "invalid rates response": not one JSON object, wrong types, base other than "usd",
// a date not shaped YYYY-MM-DD, fewer than 150 rates, or any rate not a finite number above 0.
Result<model::FxSnapshot> parse(std::string_view bytes);

}  // namespace fernbook::fxsync
