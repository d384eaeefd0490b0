// The dates of the statement formats, each given back as the calendar date YYYY-MM-DD it
// writes, never moved by a time of day or a time zone. A date must exist (month 1-12, the day
// within its month, a year 1900-2100), else the public error "bad date: " and the text.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "apperror/result.h"
#include "csvimport/date.h"

namespace fernbook::statements {

// OFX: YYYYMMDD, optionally followed by a time, its fraction and a zone
// ("20250103120000.000[-5:EST]").
Result<std::string> ofxDate(std::string_view text);

// XML's dates and date-times: 2025-01-03, 2025-01-03+01:00, 2025-01-03T10:00:00Z.
Result<std::string> isoDate(std::string_view text);

// QIF writes month, day and year with slashes, or an apostrophe before a year of this century
// ("1/ 5'25"), and pads with spaces; some programs write the day first. Which order a file uses
// is told by all its dates together.
enum class QifDateOrder { kMonthFirst, kDayFirst };

// The order that reads every date of the file, month-first when both do (the desktop programs'
// own order); when neither does, the one that reads more of them.
QifDateOrder chooseQifDateOrder(std::span<const std::string_view> dates,
                                csvimport::TwoDigitYears years);

Result<std::string> qifDate(std::string_view text, QifDateOrder order,
                            csvimport::TwoDigitYears years);

}  // namespace fernbook::statements
