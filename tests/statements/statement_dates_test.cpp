// The statement formats' dates: each gives the calendar date it writes, never moved by a time of
// day or a zone, and only dates that exist; QIF's order of month and day is told by the whole
// file, and its two-digit years are read around the current year.
#include "statements/statement_dates.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "text/trim.h"

namespace fernbook {
namespace {

using statements::QifDateOrder;

// Read as in 2025: two-digit years up to 35 are this century's.
constexpr csvimport::TwoDigitYears k2025(2025);

struct DateCase {
  const char* text;
  const char* date;  // nullptr: "bad date: " + the trimmed text
};

void expectDates(const std::vector<DateCase>& cases,
                 const std::function<Result<std::string>(std::string_view)>& read) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto date = read(c.text);
    if (c.date != nullptr) {
      ASSERT_TRUE(date.ok()) << date.error().text();
      EXPECT_EQ(*date, c.date);
    } else {
      ASSERT_FALSE(date.ok()) << *date;
      EXPECT_TRUE(date.error().isPublic());
      EXPECT_EQ(date.error().text(), "bad date: " + std::string(text::trimSpace(c.text)));
    }
  }
}

TEST(OfxDate, TakesTheCalendarDateAsWrittenWhateverTheTimeAndZone) {
  expectDates(
      {
          {"20250103", "2025-01-03"},
          {"20250103120000", "2025-01-03"},
          {"20250103120000.000", "2025-01-03"},
          {"20250103120000.000[-5:EST]", "2025-01-03"},
          // Late in the evening west of Greenwich is the next day in UTC: still the 3rd.
          {"20250103233000.000[-8:PST]", "2025-01-03"},
          {"20250103000000[+14:LINT]", "2025-01-03"},
          {"20250103[0:GMT]", "2025-01-03"},
          {" 20250103\r\n", "2025-01-03"},
          {"20240229", "2024-02-29"},
          {"20250229", nullptr},
          {"20251301", nullptr},
          {"20250100", nullptr},
          {"18991231", nullptr},
          {"2025013", nullptr},
          {"2025-01-03", nullptr},
          {"20250103x", nullptr},
          {"2025O103", nullptr},
          {"", nullptr},
      },
      [](std::string_view t) { return statements::ofxDate(t); });
}

TEST(IsoDate, TakesTheCalendarDateAsWrittenWhateverTheTimeAndZone) {
  expectDates(
      {
          {"2025-01-03", "2025-01-03"},
          {"2025-01-03+01:00", "2025-01-03"},
          {"2025-01-03Z", "2025-01-03"},
          {"2025-01-03T23:30:00-05:00", "2025-01-03"},
          {"2025-01-03T00:15:00+14:00", "2025-01-03"},
          {"2024-02-29", "2024-02-29"},
          {"2025-02-29", nullptr},
          {"2025-1-3", nullptr},
          {"20250103", nullptr},
          {"2025-01-03 10:00", nullptr},
          {"2025-01-03x", nullptr},
          {"", nullptr},
      },
      [](std::string_view t) { return statements::isoDate(t); });
}

TEST(QifDate, ReadsTheDesktopFormsInTheChosenOrder) {
  const auto monthFirst = [](std::string_view t) {
    return statements::qifDate(t, QifDateOrder::kMonthFirst, k2025);
  };
  expectDates(
      {
          {"1/5/25", "2025-01-05"},
          {"1/ 5'25", "2025-01-05"},
          {" 1/ 5/25", "2025-01-05"},
          {"01/05/2025", "2025-01-05"},
          {"1/5'2025", "2025-01-05"},
          {"12/31/99", "1999-12-31"},
          // Ten years ahead of 2025 is still this century; eleven is the last one.
          {"6/1/35", "2035-06-01"},
          {"6/1/36", "1936-06-01"},
          {"6/1'36", "1936-06-01"},
          {"13/1/25", nullptr},
          {"2/29/25", nullptr},
          {"1-5-2025", nullptr},
          {"1/5", nullptr},
          {"1/5/25/7", nullptr},
          {"", nullptr},
      },
      monthFirst);
  const auto dayFirst = [](std::string_view t) {
    return statements::qifDate(t, QifDateOrder::kDayFirst, k2025);
  };
  expectDates(
      {
          {"5/1/2025", "2025-01-05"},
          {"31/12/2024", "2024-12-31"},
          {"05/01/25", "2025-01-05"},
          // The apostrophe form is the month-first programs' own.
          {"5/1'25", nullptr},
          {"1/13/2025", nullptr},
      },
      dayFirst);
}

TEST(QifDate, TheOrderIsTheOneThatReadsTheWholeFile) {
  struct Case {
    std::vector<std::string_view> dates;
    QifDateOrder order;
  };
  const Case cases[] = {
      // Every day 12 or below: both orders read them, the desktop programs' own wins.
      {{"1/5/2025", "3/4/2025", "12/1/2025"}, QifDateOrder::kMonthFirst},
      // One day past 12 in the first place anywhere in the file makes it day-first, also for
      // the dates before it.
      {{"1/5/2025", "3/4/2025", "25/4/2025"}, QifDateOrder::kDayFirst},
      {{"1/5/2025", "3/25/2025", "4/4/2025"}, QifDateOrder::kMonthFirst},
      {{"1/ 5'25", "3/ 4'25"}, QifDateOrder::kMonthFirst},
      // Neither reads every date: the one that reads more.
      {{"25/1/2025", "26/1/2025", "1/27/2025", "bad"}, QifDateOrder::kDayFirst},
      {{"1/25/2025", "1/26/2025", "27/1/2025", "bad"}, QifDateOrder::kMonthFirst},
      {{}, QifDateOrder::kMonthFirst},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(statements::chooseQifDateOrder(c.dates, k2025), c.order)
        << ::testing::PrintToString(c.dates);
  }
}

}  // namespace
}  // namespace fernbook
