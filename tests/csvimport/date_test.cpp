// Date cells: the lenient reading used for rows and the strict test used by detection.
#include "csvimport/date.h"

#include <gtest/gtest.h>

namespace fernbook {
namespace {

// Checks two readers of date cells that differ in strictness. The lenient one rearranges the parts
// into year-month-day text, or gives a public error that quotes the cut cell. The strict one only
// answers yes or no, and also limits the month, day and year. A cell can therefore pass the first
// and fail the second: "05/03/24" reads as "0024-03-05" but is not accepted as plausible.
constexpr const char* kIso = "yyyy-mm-dd";
constexpr const char* kMonthFirst = "mm/dd/yyyy";
constexpr const char* kDayFirst = "dd/mm/yyyy";
constexpr const char* kDotted = "dd.mm.yyyy.";

TEST(ParseDate, ReadsEachFormatLeniently) {
  struct Case {
    const char* cell;
    const char* format;
    const char* date;  // nullptr: "bad date: " + the cut text
    // What the error quotes after its prefix, which can be shorter than the cell: "05 /03/2024" is
    // cut at the space and leaves "05". Rows that expect a date leave it empty, and it is not
    // looked at.
    const char* cut;
  };
  const Case cases[] = {
      {"2024-03-05", kIso, "2024-03-05", ""},
      {"2024-03-05T10:00:00", kIso, "2024-03-05", ""},
      {"2024-03-05 10:00", kIso, "2024-03-05", ""},
      {"2024-xx-05", kIso, "2024-xx-05", ""},  // the shape is checked, not the digits
      {"2024/03/05", kIso, nullptr, "2024/03/05"},
      {"2024-3-5", kIso, nullptr, "2024-3-5"},
      {"3/5/2024", kMonthFirst, "2024-03-05", ""},
      {"03/05/2024", kDayFirst, "2024-05-03", ""},
      {"31/02/2024", kDayFirst, "2024-02-31", ""},  // not range-checked
      {"05/03/24", kDayFirst, "0024-03-05", ""},    // a two-digit year stays as written
      {"5/3/2024 13:45", kDayFirst, "2024-03-05", ""},
      {"05/03/2024abc", kDayFirst, "2024-03-05", ""},  // after the third number: ignored
      {"+5/-3/2024", kDayFirst, "2024--3-05", ""},
      {"05 /03/2024", kDayFirst, nullptr, "05"},  // cut at the space
      {"05/03", kDayFirst, nullptr, "05/03"},
      {"05-03-2024", kDayFirst, nullptr, "05-03-2024"},
      {"/03/2024", kDayFirst, nullptr, "/03/2024"},
      {"99999999999999999999/1/1", kDayFirst, nullptr, "99999999999999999999/1/1"},
      {"05.03.2024.", kDotted, "2024-03-05", ""},
      {"05.03.2024", kDotted, "2024-03-05", ""},
      {"5.3.2024.", kDotted, "2024-03-05", ""},
      {"05.03.2024..", kDotted, "2024-03-05", ""},  // one point dropped, the rest ignored
      {"05/03/2024", kDotted, nullptr, "05/03/2024"},
      {"", kDayFirst, nullptr, ""},
      {"2024-03-05", "yyyy/mm/dd", nullptr, "2024-03-05"},
  };
  for (const auto& c : cases) {
    const auto date = csvimport::parseDate(c.cell, c.format);
    if (c.date != nullptr) {
      // A fatal check, because the next line dereferences the result. It ends the whole test, so
      // later rows do not run after a failure here.
      ASSERT_TRUE(date.ok()) << c.cell << " " << c.format << ": " << date.error().text();
      EXPECT_EQ(*date, c.date) << c.cell << " " << c.format;
    } else {
      // The message dereferences the date only when this check fails, which is when a date exists.
      ASSERT_FALSE(date.ok()) << c.cell << " " << c.format << " gave " << *date;
      // The error has to be public as well as correctly worded, so both are checked.
      EXPECT_TRUE(date.error().isPublic());
      EXPECT_EQ(date.error().text(), std::string("bad date: ") + c.cut);
    }
  }
}

TEST(ParseDateStrict, AcceptsOnlyPlausibleDates) {
  struct Case {
    const char* cell;
    const char* format;
    bool accepted;
  };
  const Case cases[] = {
      {"2024-03-05", kIso, true},
      {" 2024-03-05T10:00 ", kIso, true},
      {"2024-13-05", kIso, false},
      {"2024-00-05", kIso, false},
      {"2024-03-32", kIso, false},
      {"2024-02-31", kIso, true},  // the day is not checked against the month
      {"1899-03-05", kIso, false},
      {"2101-03-05", kIso, false},
      {"2024-3-005", kIso, false},
      {"2024-xx-05", kIso, false},
      {"05/03/2024", kDayFirst, true},
      {"05/03/2024", kMonthFirst, true},
      {"25/03/2024", kDayFirst, true},
      {"25/03/2024", kMonthFirst, false},
      {"5/3/2024", kDayFirst, true},
      {"05/03/24", kDayFirst, false},
      {"05/03/02024", kDayFirst, true},  // digits only, any number of them
      {"05/03/2024/1", kDayFirst, false},
      {"05//2024", kDayFirst, false},
      {"+5/03/2024", kDayFirst, false},
      {"05.03.2024.", kDotted, true},
      {"05.03.2024", kDotted, true},
      {"05.03.2024..", kDotted, false},
      {"05.03.2024", kIso, false},
      {"", kIso, false},
      {"2024-03-05", "", false},
  };
  // One cell may pass under several formats: "05/03/2024" fits both slash formats, while
  // "25/03/2024" fits only day first because there is no month 25. An empty format accepts
  // nothing, unlike amounts, where an unknown format falls back to COMMA_DOT.
  for (const auto& c : cases) {
    EXPECT_EQ(csvimport::parseDateStrict(c.cell, c.format), c.accepted)
        << c.cell << " " << c.format;
  }
}

}  // namespace
}  // namespace fernbook
