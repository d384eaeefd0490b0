// Dates written with an English month name: "3 Jan 2025", "Jan 3, 2025", "03-Jan-25",
// "3 September 2025".
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace fernbook::csvimport {

// The date's three parts as written; the caller checks that they name a date that exists.
struct MonthNameDate {
  int64_t day = 0;
  int64_t month = 0;  // 1-12, from the name
  int64_t year = 0;
  bool twoDigitYear = false;
};

// A day (one or two digits) and a month name (its first three letters, "Sept", or the whole
// name, any case) in either order, then a year of two or four digits. Spaces, "-", "/", "." and
// "," separate them; a time may follow the year after a space or "T".
std::optional<MonthNameDate> splitMonthNameDate(std::string_view text);

}  // namespace fernbook::csvimport
