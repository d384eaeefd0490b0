// Date cells in the notations of the import mapping, always given back as YYYY-MM-DD.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "apperror/result.h"
#include "csvimport/formats.h"

namespace fernbook::csvimport {

// Which year a year written with two digits means: the one of 2000-2099 when it is at most ten
// years after the current year, else the one of 1900-1999. The caller names the current year (a
// service takes it from today's date in its Env), so that no reading depends on the clock.
class TwoDigitYears {
 public:
  explicit constexpr TwoDigitYears(int64_t currentYear) : latest_(currentYear + 10) {}
  // The year of today's date "YYYY-MM-DD".
  static TwoDigitYears asOf(std::string_view today);

  // `year` as written, 0 to 99.
  [[nodiscard]] constexpr int64_t expand(int64_t year) const {
    return 2000 + year <= latest_ ? 2000 + year : 1900 + year;
  }

 private:
  int64_t latest_;
};

// The part of a date cell before its first space or "T" (a time of day is ignored).
std::string_view cutDateText(std::string_view text);

// The cell's date as YYYY-MM-DD. In the four first notations the numbers are read leniently
// (spaces before a number, a sign, anything after the third number); the further ones are read
// as strictly as detection tests them. The date must exist: month 1-12, the day within its
// month, the year 1900-2100 once a two-digit year is expanded (a year written first has four
// digits). Fails with the public message "bad date: " and the cut text (the whole cell for a
// month name).
Result<std::string> parseDate(std::string_view cell, std::string_view dateFormat,
                              TwoDigitYears years);

// The strict test that detection uses: exactly three parts of ASCII digits that name a date
// parseDate accepts.
bool parseDateStrict(std::string_view cell, std::string_view dateFormat, TwoDigitYears years);

// Whether the strict test accepts the cell under at least one of the formats.
bool isDateCell(std::string_view cell, TwoDigitYears years, DateFormats formats = kAllDateFormats);

}  // namespace fernbook::csvimport
