/*
 * Turns calendar numbers into date texts and back, and leaves leap years, month lengths and year
 * ends to the calendar types of std::chrono. Parsing checks its input in full, while formatting
 * writes the numbers it is handed.
 */
#include "dates/dates.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace fernbook::dates {
namespace chr = std::chrono;

std::string formatDate(int year, int month, int day) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
  return buf;
}

std::optional<int64_t> dayNumber(std::string_view date) {
  if (date.size() != 10 || date[4] != '-' || date[7] != '-') {
    return std::nullopt;
  }
  int parts[3] = {0, 0, 0};
  const size_t starts[3] = {0, 5, 8};
  const size_t lengths[3] = {4, 2, 2};
  for (int p = 0; p < 3; ++p) {
    for (size_t i = starts[p]; i < starts[p] + lengths[p]; ++i) {
      // Testing each character refuses signs and spaces, which a library number parser might let
      // through.
      if (date[i] < '0' || date[i] > '9') {
        return std::nullopt;
      }
      parts[p] = parts[p] * 10 + (date[i] - '0');
    }
  }
  const chr::year_month_day ymd{chr::year{parts[0]}, chr::month{static_cast<unsigned>(parts[1])},
                                chr::day{static_cast<unsigned>(parts[2])}};
  // The shape alone is not enough: "2025-02-29" has the right digits but names no day.
  if (!ymd.ok()) {
    return std::nullopt;
  }
  // 1970-01-02 gives 1, and earlier dates give negative numbers.
  return chr::sys_days{ymd}.time_since_epoch().count();
}

std::string today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0.
  return formatDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

std::pair<std::string, std::string> monthBounds(int year, int month) {
  const chr::year_month ym{chr::year{year}, chr::month{static_cast<unsigned>(month)}};
  // The last day follows the year: 2024-02 ends on 29, 2025-02 on 28.
  const chr::year_month_day_last last{ym.year(), chr::month_day_last{ym.month()}};
  return {formatDate(year, month, 1),
          formatDate(year, month, static_cast<int>(static_cast<unsigned>(last.day())))};
}

YearMonth prevMonth(int year, int month) {
  // Subtracting a month carries into the year, so January 2025 becomes December 2024.
  const chr::year_month ym =
      chr::year_month{chr::year{year}, chr::month{static_cast<unsigned>(month)}} - chr::months{1};
  return {static_cast<int>(ym.year()), static_cast<int>(static_cast<unsigned>(ym.month()))};
}

std::string monthLabel(int year, int month) {
  static constexpr const char* kNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // C++'s % keeps the sign, so 12 is added before the second %: month 0 gives index 11 rather than
  // -1.
  const int index = ((month - 1) % 12 + 12) % 12;
  const int yy = ((year % 100) + 100) % 100;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%s '%02d", kNames[index], yy);
  return buf;
}

}  // namespace fernbook::dates
