/*
 * Checks the calendar arithmetic behind planned expenses without a database: the amount that falls
 * in a month, the next date from a given day, the count of fixed day steps inside a range, and the
 * rounding of cents. Each test runs a table of cases through one function and prints the case on
 * failure. Dates are written as year-month-day text; the month and next-date functions read the
 * start date from the expense itself, while the day-step cases go through `parseDay` first.
 */
#include "service/budget/recurrence.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "model/money.h"

namespace fernbook::service {
namespace {

// The largest interval a row can hold. Adding it to a date or multiplying it by 7 would overflow a
// signed integer, which is undefined in C++, so the cases using it need the code to bound the step
// first.
constexpr int64_t kHuge = std::numeric_limits<int64_t>::max();

// The default amount of 10 makes a month's total easy to read back as a count: 220 means 22
// occurrences.
model::FutureExpense expense(const char* kind, std::optional<std::string> cadence, int64_t interval,
                             const char* startsOn, double amount = 10) {
  model::FutureExpense e;
  e.ID = "fe_1";
  e.Kind = kind;
  e.Cadence = std::move(cadence);
  e.Interval = interval;
  e.StartsOn = startsOn;
  e.Amount = amount;
  return e;
}

// The cadence must not be null here, as it is turned into a std::string; a case without a cadence
// calls `expense` with std::nullopt.
model::FutureExpense recurring(const char* cadence, int64_t interval, const char* startsOn) {
  return expense("recurring", std::string(cadence), interval, startsOn);
}

// A month's planned amount is the number of occurrences in it times the expense's amount. Monthly
// and yearly dates that a month lacks move to its last day and are not skipped, so an expense from
// the 31st still counts once in February and in April. Months before the start count 0.
TEST(PlannedInMonth, CountsTheOccurrencesOfEveryCadence) {
  struct Case {
    const char* name;
    model::FutureExpense e;
    // The month may run past 12 and is carried into the next year: month 13 of 2025 is January
    // 2026, which is why an expense starting 2026-01-05 counts there.
    int year, month;
    double want;
  };
  // Day steps run on from the start date and do not restart with each month. Every 2 days from 1
  // March gives the 1st to the 31st, 16 dates and 160, then the 2nd to the 30th of April, 15 dates
  // and 150. Every 2 weeks from 1 January gives the 1st, 15th and 29th, then 12 and 26 February.
  // With a huge interval the start date alone remains. A start date that is not a real day in
  // exactly the form 2025-01-05 yields 0, not an error.
  const Case cases[] = {
      {"monthly from the 31st, its own month", recurring("monthly", 1, "2025-01-31"), 2025, 1, 10},
      {"monthly from the 31st, February", recurring("monthly", 1, "2025-01-31"), 2025, 2, 10},
      {"monthly from the 31st, April", recurring("monthly", 1, "2025-01-31"), 2025, 4, 10},
      {"monthly from the 31st, leap February", recurring("monthly", 1, "2025-01-31"), 2028, 2, 10},
      {"monthly, the month before the start", recurring("monthly", 1, "2025-01-31"), 2024, 12, 0},
      {"every 3 months, start month", recurring("monthly", 3, "2025-01-15"), 2025, 1, 10},
      {"every 3 months, February", recurring("monthly", 3, "2025-01-15"), 2025, 2, 0},
      {"every 3 months, April", recurring("monthly", 3, "2025-01-15"), 2025, 4, 10},
      {"every 3 months, October", recurring("monthly", 3, "2025-01-15"), 2025, 10, 10},
      {"every 3 months, next January", recurring("monthly", 3, "2025-01-15"), 2026, 1, 10},
      {"daily, a whole April", recurring("daily", 1, "2025-03-15"), 2025, 4, 300},
      {"daily from the 10th of March", recurring("daily", 1, "2025-03-10"), 2025, 3, 220},
      {"every 2 days, its start month", recurring("daily", 2, "2025-03-01"), 2025, 3, 160},
      {"every 2 days, the month after", recurring("daily", 2, "2025-03-01"), 2025, 4, 150},
      {"daily, the month before the start", recurring("daily", 1, "2025-03-10"), 2025, 2, 0},
      {"weekly", recurring("weekly", 1, "2025-01-01"), 2025, 1, 50},
      {"every 2 weeks, January", recurring("weekly", 2, "2025-01-01"), 2025, 1, 30},
      {"every 2 weeks, February", recurring("weekly", 2, "2025-01-01"), 2025, 2, 20},
      {"yearly from 29 February, non-leap year", recurring("yearly", 1, "2024-02-29"), 2025, 2, 10},
      {"yearly from 29 February, its own year", recurring("yearly", 1, "2024-02-29"), 2024, 2, 10},
      {"yearly, another month", recurring("yearly", 1, "2024-02-29"), 2025, 3, 0},
      {"yearly, the year before", recurring("yearly", 1, "2024-02-29"), 2023, 2, 0},
      {"every 2 years, the year between", recurring("yearly", 2, "2024-02-29"), 2025, 2, 0},
      {"every 2 years", recurring("yearly", 2, "2024-02-29"), 2026, 2, 10},
      {"one-time, its month", expense("one_time", std::nullopt, 1, "2025-05-20"), 2025, 5, 10},
      {"one-time, the month after", expense("one_time", std::nullopt, 1, "2025-05-20"), 2025, 6, 0},
      {"one-time, a year later", expense("one_time", std::nullopt, 1, "2025-05-20"), 2026, 5, 0},
      {"one-time with a cadence left in the row", expense("one_time", "monthly", 1, "2025-05-20"),
       2025, 7, 0},
      {"no cadence is monthly", expense("recurring", std::nullopt, 1, "2025-01-10"), 2025, 3, 10},
      {"an unknown cadence is monthly", recurring("fortnightly", 1, "2025-01-10"), 2025, 3, 10},
      {"interval 0 counts as 1", recurring("monthly", 0, "2025-01-10"), 2025, 2, 10},
      {"interval -3 counts as 1", recurring("weekly", -3, "2025-01-01"), 2025, 1, 50},
      {"a huge weekly interval, the start month", recurring("weekly", kHuge, "2025-01-01"), 2025, 1,
       10},
      {"a huge daily interval, later", recurring("daily", kHuge, "2025-01-01"), 2025, 2, 0},
      {"a huge monthly interval, later", recurring("monthly", kHuge, "2025-01-01"), 2030, 1, 0},
      {"month 13 is next January", recurring("monthly", 12, "2026-01-05"), 2025, 13, 10},
      {"no start date", recurring("monthly", 1, ""), 2025, 1, 0},
      {"month 13 in the start date", recurring("monthly", 1, "2025-13-01"), 2026, 1, 0},
      {"30 February", recurring("monthly", 1, "2025-02-30"), 2025, 3, 0},
      {"one-digit month", recurring("monthly", 1, "2025-1-05"), 2025, 1, 0},
      {"without dashes", expense("one_time", std::nullopt, 1, "20250105"), 2025, 1, 0},
      {"with a time of day", expense("one_time", std::nullopt, 1, "2025-01-05T00:00"), 2025, 1, 0},
  };
  for (const auto& c : cases) {
    // Exact comparison of doubles is fine here, since the expected values are small whole numbers.
    EXPECT_EQ(plannedInMonth(c.year, c.month, c.e), c.want) << c.name;
  }
}

// Each date is worked out from the original start and not from the previous occurrence. That is
// why the 31st returns in March after February's 28th; stepping from the clamped date would stay
// on the 28th. A one-time expense is the exception to "on or after": it keeps its own date even
// when that has passed.
TEST(NextOccurrence, FirstDateOnOrAfterTheDay) {
  struct Case {
    const char* name;
    model::FutureExpense e;
    // Has to be a valid date, because the loop dereferences the parsed value without a check.
    const char* from;
    const char* want;  // "" for no date
  };
  // An occurrence on the day itself counts, and one day later the search moves on: every 3 months
  // from 15 January gives 15 April, but asked from 16 April it gives 15 July. Yearly from 29
  // February 2024, asked from 1 March 2025, has just passed 28 February and gives 2026-02-28.
  // Every 3 days from 1 January runs 1, 4, 7, so the 5th leads to the 7th. When the step leaves
  // the calendar there is no date at all.
  const Case cases[] = {
      {"monthly from the 31st into February", recurring("monthly", 1, "2025-01-31"), "2025-02-01",
       "2025-02-28"},
      {"then back to the 31st", recurring("monthly", 1, "2025-01-31"), "2025-03-01", "2025-03-31"},
      {"April has 30 days", recurring("monthly", 1, "2025-01-31"), "2025-04-01", "2025-04-30"},
      {"leap February", recurring("monthly", 1, "2025-01-31"), "2028-02-01", "2028-02-29"},
      {"on the day itself", recurring("monthly", 1, "2025-01-31"), "2025-03-31", "2025-03-31"},
      {"across the year", recurring("monthly", 1, "2024-12-31"), "2025-01-01", "2025-01-31"},
      {"every 3 months", recurring("monthly", 3, "2025-01-15"), "2025-02-01", "2025-04-15"},
      {"every 3 months, a day after one", recurring("monthly", 3, "2025-01-15"), "2025-04-16",
       "2025-07-15"},
      {"yearly from 29 February, non-leap year", recurring("yearly", 1, "2024-02-29"), "2025-01-01",
       "2025-02-28"},
      {"yearly from 29 February, leap year", recurring("yearly", 1, "2024-02-29"), "2028-01-01",
       "2028-02-29"},
      {"yearly, just past this year's", recurring("yearly", 1, "2024-02-29"), "2025-03-01",
       "2026-02-28"},
      {"daily", recurring("daily", 1, "2025-01-01"), "2025-03-10", "2025-03-10"},
      {"every 3 days", recurring("daily", 3, "2025-01-01"), "2025-01-05", "2025-01-07"},
      {"every 2 weeks", recurring("weekly", 2, "2025-01-01"), "2025-01-02", "2025-01-15"},
      {"every 2 weeks, on the day", recurring("weekly", 2, "2025-01-01"), "2025-01-15",
       "2025-01-15"},
      {"starts ahead", recurring("monthly", 1, "2030-06-30"), "2025-01-01", "2030-06-30"},
      {"one-time in the past keeps its date", expense("one_time", std::nullopt, 1, "2020-05-01"),
       "2025-01-01", "2020-05-01"},
      {"no start date", recurring("monthly", 1, ""), "2025-01-01", ""},
      {"malformed start date", recurring("weekly", 1, "2025-02-29"), "2025-01-01", ""},
      {"a huge daily interval runs past the calendar", recurring("daily", kHuge, "2025-01-01"),
       "2025-01-02", ""},
      {"a huge monthly interval runs past the calendar", recurring("monthly", kHuge, "2025-01-01"),
       "2025-02-01", ""},
      {"a huge yearly interval runs past the calendar", recurring("yearly", kHuge, "2025-01-01"),
       "2025-02-01", ""},
  };
  for (const auto& c : cases) {
    const auto next = nextOccurrence(*parseDay(c.from), c.e);
    // No date is compared as an empty string, so an absent result and a wrong date both print
    // readably.
    EXPECT_EQ(next ? formatDay(*next) : std::string(), c.want) << c.name;
  }
}

// Both ends of the range count. A start before the range is first moved forward in whole steps: 30
// March plus 7 is 6 April, which is inside a range up to the 30th but past one that ends on the
// 5th. A start inside the range counts itself, so the huge step still gives 1, and a start after
// the range gives 0.
TEST(CountOccurrencesByDays, StepsFromTheStartIntoTheRange) {
  struct Case {
    const char *start, *first, *last;
    int64_t step;
    int64_t want;
  };
  const Case cases[] = {
      {"2025-04-01", "2025-04-01", "2025-04-30", 1, 30},
      {"2025-04-30", "2025-04-01", "2025-04-30", 1, 1},
      {"2025-05-01", "2025-04-01", "2025-04-30", 1, 0},
      {"2025-03-30", "2025-04-01", "2025-04-30", 7, 4},   // 6, 13, 20, 27 April
      {"2025-03-30", "2025-04-01", "2025-04-05", 7, 0},   // the first lands on the 6th
      {"2025-04-10", "2025-04-01", "2025-04-30", 0, 21},  // a step below 1 counts as 1
      {"2025-04-10", "2025-04-01", "2025-04-30", kHuge, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(
        countOccurrencesByDays(*parseDay(c.start), *parseDay(c.first), *parseDay(c.last), c.step),
        c.want)
        << c.start << " every " << c.step;
  }
}

// 10.125 and 0.125 are exact in binary, so these are true halves and test the rule itself and not
// a representation error. Negative amounts mirror positive ones: -10.125 becomes -10.13, not
// -10.12.
TEST(RoundCents, HalvesGoAwayFromZero) {
  struct Case {
    double in, want;
  };
  const Case cases[] = {
      {10.125, 10.13}, {-10.125, -10.13}, {10.124, 10.12}, {-10.124, -10.12},
      {0.125, 0.13},   {-0.125, -0.13},   {55.5, 55.5},    {0, 0},
  };
  for (const auto& c : cases) {
    // The result must be the very double that the two-decimal literal denotes, which lets stored
    // amounts be compared with plain equality.
    EXPECT_EQ(model::roundCents(c.in), c.want) << c.in;
  }
}

}  // namespace
}  // namespace fernbook::service
