/*
 * Places planned expenses on the calendar by integer arithmetic on day counts and month indexes.
 * Daily and weekly series are stepped in days, monthly and yearly ones in months, and both the
 * month's amount and the next due date pick between them by the cadence text. The start date is
 * parsed first and one-time expenses are answered before any stepping, so the helpers for
 * recurring series can rely on a valid start and a step of at least 1.
 */
#include "service/budget/recurrence.h"

#include <algorithm>

#include "dates/dates.h"

namespace fernbook::service {
namespace chr = std::chrono;
namespace {

constexpr const char* kOneTime = "one_time";
constexpr int kLastYear = 9999;
// No series of dates between the years 0 and 9999 spans more days or months than this, so a
// larger step behaves exactly like it; capping keeps the products below from overflowing.
constexpr int64_t kLongestStep = int64_t{1} << 32;

// Raises an interval of 0 or less to 1, since the step is used as a divisor.
int64_t stepOf(const model::FutureExpense& e) {
  return std::clamp<int64_t>(e.Interval, 1, kLongestStep);
}

// Rounds up, for n of 0 or more and d above 0: 9 days in steps of 7 give 15 / 7 = 2 steps.
int64_t ceilDiv(int64_t n, int64_t d) {
  return (n + d - 1) / d;
}

struct Ymd {
  int year;
  int month;
  int day;
};

Ymd split(Day day) {
  const chr::year_month_day ymd{day};
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

Day makeDay(int year, int month, int day) {
  return chr::sys_days{chr::year{year} / chr::month{static_cast<unsigned>(month)} /
                       chr::day{static_cast<unsigned>(day)}};
}

// Months from (year 0, January) to the month, so month arithmetic is integer arithmetic.
int64_t monthIndex(int64_t year, int64_t month) {
  return year * 12 + month - 1;
}

// Expects `from` to be after `start`. With a start on 1 January, `from` on 10 January and a step
// of 7, 9 days have elapsed, so 2 steps lead to 15 January.
std::optional<Day> nextByDays(Day start, Day from, int64_t step) {
  const int64_t elapsed = (from - start).count();
  const int64_t offset = step * ceilDiv(elapsed, step);
  if (offset > (makeDay(kLastYear, 12, 31) - start).count()) {
    return std::nullopt;
  }
  return start + chr::days{offset};
}

std::optional<Day> nextByMonths(Day start, Day from, int64_t step) {
  const Ymd s = split(start);
  const Ymd f = split(from);
  // Whole steps between the two months give the first guess; any smaller k lands in a month before
  // that of `from`. The guess can still fall too early within the month: from 15 January to 20
  // March, k = 2 gives 15 March, so k = 3 answers 15 April. One extra round is enough, because it
  // reaches a later month.
  int64_t k =
      std::max<int64_t>(0, (monthIndex(f.year, f.month) - monthIndex(s.year, s.month)) / step);
  for (;;) {
    auto candidate = addMonthsClamped(start, step * k);
    if (!candidate || *candidate >= from) {
      return candidate;
    }
    ++k;
  }
}

}  // namespace

std::optional<Day> parseDay(std::string_view text) {
  const auto day = dates::dayNumber(text);
  if (!day) {
    return std::nullopt;
  }
  return Day{chr::days{*day}};
}

std::string formatDay(Day day) {
  const Ymd d = split(day);
  return dates::formatDate(d.year, d.month, d.day);
}

int daysInMonth(int year, int month) {
  const chr::year_month_day_last last{
      chr::year{year}, chr::month_day_last{chr::month{static_cast<unsigned>(month)}}};
  return static_cast<int>(static_cast<unsigned>(last.day()));
}

std::optional<Day> addMonthsClamped(Day day, int64_t months) {
  const Ymd d = split(day);
  // For 31 January 2024 plus 1 month the index is 24289, which is February 2024, and the day
  // becomes min(31, 29) = 29. A result before year 0 is refused like one past the last year.
  const int64_t target = monthIndex(d.year, d.month) + months;
  if (target < 0 || target > monthIndex(kLastYear, 12)) {
    return std::nullopt;
  }
  const int year = static_cast<int>(target / 12);
  const int month = static_cast<int>(target % 12) + 1;
  return makeDay(year, month, std::min(d.day, daysInMonth(year, month)));
}

int64_t countOccurrencesByDays(Day start, Day first, Day last, int64_t step) {
  if (start > last) {
    return 0;
  }
  // Clamped again because weekly callers pass 7 times a step that may already be at the cap.
  step = std::clamp<int64_t>(step, 1, kLongestStep);
  if (start < first) {
    // Moves to the first occurrence not before `first`. A weekly series from 1 January 2024
    // counted for February is 31 days short, so 5 steps bring it to 5 February; 24 days then
    // remain to the 29th, giving 24 / 7 + 1 = 4 occurrences.
    start += chr::days{step * ceilDiv((first - start).count(), step)};
  }
  // A long step can jump over the whole range.
  if (start > last) {
    return 0;
  }
  return (last - start).count() / step + 1;
}

double plannedInMonth(int year, int month, const model::FutureExpense& e) {
  const auto start = parseDay(e.StartsOn);
  if (!start) {
    return 0;
  }
  const Ymd s = split(*start);
  // Normalised, so that a month outside 1..12 means what it means to the calendar.
  const int64_t index = monthIndex(year, month);
  const int64_t months = index - monthIndex(s.year, s.month);
  // Integer division truncates towards zero, so negative indexes are shifted to round down: month
  // 0 of year 0 has index -1 and becomes December of year -1.
  const int normalYear = static_cast<int>(index >= 0 ? index / 12 : (index - 11) / 12);
  const int normalMonth = static_cast<int>(index - int64_t{normalYear} * 12) + 1;
  if (e.Kind == kOneTime) {
    return months == 0 ? e.Amount : 0;
  }
  const Day first = makeDay(normalYear, normalMonth, 1);
  const Day last = makeDay(normalYear, normalMonth, daysInMonth(normalYear, normalMonth));
  // Past this check the month is never before the start month, so the remainders below work on
  // distances of 0 or more.
  if (last < *start) {
    return 0;
  }
  const int64_t step = stepOf(e);
  const std::string cadence = e.Cadence.value_or("");
  if (cadence == "daily") {
    return static_cast<double>(countOccurrencesByDays(*start, first, last, step)) * e.Amount;
  }
  if (cadence == "weekly") {
    return static_cast<double>(countOccurrencesByDays(*start, first, last, 7 * step)) * e.Amount;
  }
  if (cadence == "yearly") {
    const int64_t years = normalYear - s.year;
    return years % step == 0 && normalMonth == s.month ? e.Amount : 0;
  }
  return months % step == 0 ? e.Amount : 0;
}

std::optional<Day> nextOccurrence(Day from, const model::FutureExpense& e) {
  const auto start = parseDay(e.StartsOn);
  if (!start) {
    return std::nullopt;
  }
  // Besides answering early, this ensures that the helpers below get a `from` later than the
  // start.
  if (e.Kind == kOneTime || *start >= from) {
    return start;
  }
  const int64_t step = stepOf(e);
  const std::string cadence = e.Cadence.value_or("");
  if (cadence == "daily") {
    return nextByDays(*start, from, step);
  }
  if (cadence == "weekly") {
    return nextByDays(*start, from, 7 * step);
  }
  if (cadence == "yearly") {
    // Yearly steps are 12 months each, so a series from 29 February 2024 falls on 28 February 2025
    // and returns to the 29th in 2028.
    return nextByMonths(*start, from, 12 * step);
  }
  return nextByMonths(*start, from, step);
}

}  // namespace fernbook::service
