// Date cells in the four notations of the import mapping, always given back as YYYY-MM-DD.
#pragma once

#include <string>
#include <string_view>

#include "apperror/result.h"

namespace fernbook::csvimport {

// The part of a date cell before its first space or "T" (a time of day is ignored).
std::string_view cutDateText(std::string_view text);

// The cell's date as YYYY-MM-DD, read leniently: numbers are not range-checked, so 31/02/2024
// gives 2024-02-31 and a two-digit year stays as written. Fails with the public message
// "bad date: " and the cut text.
Result<std::string> parseDate(std::string_view cell, std::string_view dateFormat);

// The strict test that detection uses: exactly three parts of ASCII digits, month 1-12, day 1-31,
// year 1900-2100.
bool parseDateStrict(std::string_view cell, std::string_view dateFormat);

// Whether the strict test accepts the cell under at least one of the four date formats.
bool isDateCell(std::string_view cell);

}  // namespace fernbook::csvimport
