/*
 * Checks the calendar helpers: month bounds as ISO date strings, the step back to the previous
 * month, the short month label and the shape of today's date.
 */
#include "dates/dates.h"

#include <gtest/gtest.h>

#include <regex>

namespace fernbook::dates {
namespace {

TEST(MonthBounds, LastDayFollowsTheMonthLength) {
  struct Case {
    int year, month;
    const char* first;
    const char* last;
  };
  // The century years show the full leap rule: 2000 is divisible by 400 and has a February 29,
  // while 1900 is not and ends on the 28th.
  const Case cases[] = {
      {2024, 2, "2024-02-01", "2024-02-29"},  {2023, 2, "2023-02-01", "2023-02-28"},
      {2025, 12, "2025-12-01", "2025-12-31"}, {2025, 4, "2025-04-01", "2025-04-30"},
      {2000, 2, "2000-02-01", "2000-02-29"},  {1900, 2, "1900-02-01", "1900-02-28"},
  };
  for (const auto& c : cases) {
    const auto [first, last] = monthBounds(c.year, c.month);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(last, c.last);
  }
}

TEST(PrevMonth, CrossesTheYear) {
  EXPECT_EQ(prevMonth(2025, 1), (YearMonth{2024, 12}));
  EXPECT_EQ(prevMonth(2025, 3), (YearMonth{2025, 2}));
}

TEST(MonthLabel, ShortMonthAndTwoDigitYear) {
  EXPECT_EQ(monthLabel(2025, 3), "Mar '25");
  EXPECT_EQ(monthLabel(2007, 12), "Dec '07");
  EXPECT_EQ(monthLabel(2000, 1), "Jan '00");
}

TEST(Today, IsACalendarDate) {
  // Only the shape is compared, since the value changes with the clock.
  EXPECT_TRUE(std::regex_match(today(), std::regex(R"(\d{4}-\d{2}-\d{2})")));
}

}  // namespace
}  // namespace fernbook::dates
