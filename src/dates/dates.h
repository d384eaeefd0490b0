// Calendar helpers. Dates are "YYYY-MM-DD" texts; month arithmetic runs on the first day of the
// month, so time zones and month lengths cannot shift a result.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace fernbook::dates {

struct YearMonth {
  int year = 0;
  int month = 0;  // 1..12
  bool operator==(const YearMonth&) const = default;
};

// Today's local calendar date.
std::string today();
// Where today's date comes from: today by default; tests fix it.
using TodaySource = std::function<std::string()>;
// First and last day of the month.
std::pair<std::string, std::string> monthBounds(int year, int month);
YearMonth prevMonth(int year, int month);
// "Mar '25".
std::string monthLabel(int year, int month);

// "YYYY-MM-DD" from its parts (zero-filled).
std::string formatDate(int year, int month, int day);

// Days since 1970-01-01 of a "YYYY-MM-DD" text; nothing when it is not a date that exists.
std::optional<int64_t> dayNumber(std::string_view date);

}  // namespace fernbook::dates
