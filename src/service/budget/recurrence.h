// The calendar of planned expenses: how much of one falls into a month, and when it is next
// due. Dates are calendar days counted on midnight UTC, so every day has 24 hours. A start date
// that is not a valid "YYYY-MM-DD" counts as missing: nothing falls into any month and there is
// no next date. None of these functions fails.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/records.h"

namespace fernbook::service {

using Day = std::chrono::sys_days;

// The day of a "YYYY-MM-DD" text (exactly that shape, a real calendar date).
std::optional<Day> parseDay(std::string_view text);
std::string formatDay(Day day);

// The amount (in the expense's own currency) that falls into the month: one-time expenses in
// their own month; daily and weekly ones once per occurrence; monthly ones (also a missing or
// unknown cadence) once in every interval-th month from the start month, whatever the day;
// yearly ones once in the start month of every interval-th year.
double plannedInMonth(int year, int month, const model::FutureExpense& expense);

// The first occurrence on or after `from`. A one-time expense, or one that starts on or after
// `from`, answers its start date. Month steps count from the series' start day, clamped to the
// length of each month (31 January, 28 February, 31 March). Nothing without a usable start
// date, or when the next occurrence would lie past the year 9999.
std::optional<Day> nextOccurrence(Day from, const model::FutureExpense& expense);

// Occurrences every `step` days from `start` that fall within [first, last].
int64_t countOccurrencesByDays(Day start, Day first, Day last, int64_t step);

// `day` moved by `months`, its day of the month clamped to the target month's length; nothing
// past the year 9999.
std::optional<Day> addMonthsClamped(Day day, int64_t months);

int daysInMonth(int year, int month);

}  // namespace fernbook::service
