// Date cells: the lenient reading used for rows and the strict test used by detection, both of
// which take only dates that exist, and the century of a two-digit year.
#include "csvimport/date.h"

#include <gtest/gtest.h>

namespace fernbook {
namespace {

// Runs tables of cells through parseDate, which gives a yyyy-mm-dd text or a "bad date: " error,
// and parseDateStrict, which answers yes or no. Two of the tables feed the same cell to both
// readings, so they may hold only cells on which the two agree. Cells they treat differently, such
// as "05/03/2024abc", belong in the separate lenient and strict tables. Two-digit years are read
// against k2025, except in the test that varies the current year.
constexpr const char* kIso = "yyyy-mm-dd";
constexpr const char* kMonthFirst = "mm/dd/yyyy";
constexpr const char* kDayFirst = "dd/mm/yyyy";
constexpr const char* kDotted = "dd.mm.yyyy.";

// Read as in 2025: two-digit years up to 35 are this century's.
constexpr csvimport::TwoDigitYears k2025(2025);

// The caller names the format and no other is tried: "03/05/2024" read day first is 3 May, and an
// ISO cell is refused under "yyyy/mm/dd".
TEST(ParseDate, ReadsEachFormatLeniently) {
  // `cut` counts only where `date` is nullptr. It is what the error quotes after the cell was cut
  // at a space, so accepted cells leave it empty.
  struct Case {
    const char* cell;
    const char* format;
    const char* date;  // nullptr: "bad date: " + the cut text
    const char* cut;
  };
  // A plus sign before a number is taken in the day-first format but not in the ISO one, and a
  // minus in neither. The twenty nines exceed what 64 bits can hold, so that cell must end in a
  // refusal and not in a wrapped-round day.
  const Case cases[] = {
      {"2024-03-05", kIso, "2024-03-05", ""},
      {"2024-03-05T10:00:00", kIso, "2024-03-05", ""},
      {"2024-03-05 10:00", kIso, "2024-03-05", ""},
      {"2024-xx-05", kIso, nullptr, "2024-xx-05"},
      {"2024-+3-05", kIso, nullptr, "2024-+3-05"},
      {"2024/03/05", kIso, nullptr, "2024/03/05"},
      {"2024-3-5", kIso, nullptr, "2024-3-5"},
      {"3/5/2024", kMonthFirst, "2024-03-05", ""},
      {"03/05/2024", kDayFirst, "2024-05-03", ""},
      {"5/3/2024 13:45", kDayFirst, "2024-03-05", ""},
      {"05/03/2024abc", kDayFirst, "2024-03-05", ""},  // after the third number: ignored
      {"+5/+3/2024", kDayFirst, "2024-03-05", ""},
      {"+5/-3/2024", kDayFirst, nullptr, "+5/-3/2024"},
      {"05/03/02024", kDayFirst, "2024-03-05", ""},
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
  // ASSERT leaves the whole test at the first cell that fails it, while EXPECT goes on to the next
  // cell.
  for (const auto& c : cases) {
    const auto date = csvimport::parseDate(c.cell, c.format, k2025);
    if (c.date != nullptr) {
      // Has to come before *date, which holds a value only when ok() is true. The streamed error
      // text is evaluated only if the assertion fails.
      ASSERT_TRUE(date.ok()) << c.cell << " " << c.format << ": " << date.error().text();
      EXPECT_EQ(*date, c.date) << c.cell << " " << c.format;
    } else {
      ASSERT_FALSE(date.ok()) << c.cell << " " << c.format << " gave " << *date;
      EXPECT_TRUE(date.error().isPublic());
      // The whole text is compared, so the quoted part must be exact: "05 /03/2024" has to give
      // "bad date: 05".
      EXPECT_EQ(date.error().text(), std::string("bad date: ") + c.cut);
    }
  }
}

// Each case holds for both readings: the lenient one gives the date or refuses the cell with
// "bad date: <cell>", and detection's strict test accepts exactly the dates it gives.
TEST(ParseDate, TakesOnlyDatesThatExist) {
  // There is no separate field for the quoted text: the refused cells here contain no space, so
  // the error quotes them whole. A refused cell with a space in it belongs in a table that states
  // the quoted text.
  struct Case {
    const char* cell;
    const char* format;
    const char* date;  // nullptr: refused
  };
  // Only a year written with exactly two digits gets a century. "05/03/24" is 2024, while
  // "05/03/0024" and "05/03/024" are the year 24 and fall below 1900. "13/25/2024" fails in both
  // orders, as month 25 day first and as month 13 month first, so refusing it shows that day and
  // month are not swapped to make a date fit.
  const Case cases[] = {
      // The day within its month.
      {"31/02/2024", kDayFirst, nullptr},
      {"02/31/2024", kMonthFirst, nullptr},
      {"31.02.2024.", kDotted, nullptr},
      {"2024-02-31", kIso, nullptr},
      {"31/04/2024", kDayFirst, nullptr},
      {"30/04/2024", kDayFirst, "2024-04-30"},
      {"31/12/2024", kDayFirst, "2024-12-31"},
      {"00/03/2024", kDayFirst, nullptr},
      {"2024-03-00", kIso, nullptr},
      {"32.01.2024.", kDotted, nullptr},
      // The month 1 to 12.
      {"13/25/2024", kDayFirst, nullptr},
      {"13/25/2024", kMonthFirst, nullptr},
      {"25/13/2024", kDayFirst, nullptr},
      {"05.13.2024.", kDotted, nullptr},
      {"2024-13-05", kIso, nullptr},
      {"2024-00-05", kIso, nullptr},
      {"05/00/2024", kDayFirst, nullptr},
      // 29 February in leap years only: every fourth year, but of the century years only those
      // divisible by 400.
      {"29/02/2024", kDayFirst, "2024-02-29"},
      {"29/02/2023", kDayFirst, nullptr},
      {"02/29/2024", kMonthFirst, "2024-02-29"},
      {"02/29/2100", kMonthFirst, nullptr},
      {"29.02.2000.", kDotted, "2000-02-29"},
      {"29.02.1900.", kDotted, nullptr},
      {"2000-02-29", kIso, "2000-02-29"},
      {"1900-02-29", kIso, nullptr},
      {"1996-02-29", kIso, "1996-02-29"},
      {"29/02/00", kDayFirst, "2000-02-29"},
      {"29/02/01", kDayFirst, nullptr},
      // Years 1900 to 2100, whatever the number of digits they are written with.
      {"05/03/1900", kDayFirst, "1900-03-05"},
      {"05/03/1899", kDayFirst, nullptr},
      {"31/12/2100", kDayFirst, "2100-12-31"},
      {"01/01/2101", kDayFirst, nullptr},
      {"2101-01-01", kIso, nullptr},
      {"0024-03-05", kIso, nullptr},
      {"05/03/0024", kDayFirst, nullptr},
      {"03/05/0024", kMonthFirst, nullptr},
      {"05.03.0024.", kDotted, nullptr},
      {"05/03/024", kDayFirst, nullptr},
      {"05/03/5", kDayFirst, nullptr},
      // Two-digit years, in every notation that writes the year last.
      {"05.03.25", kDotted, "2025-03-05"},
      {"05.03.25.", kDotted, "2025-03-05"},
      {"05/03/99", kDayFirst, "1999-03-05"},
      {"03/05/99", kMonthFirst, "1999-03-05"},
      {"05/03/24", kDayFirst, "2024-03-05"},
      {"31/12/35", kDayFirst, "2035-12-31"},
      {"01/01/36", kDayFirst, "1936-01-01"},
  };
  for (const auto& c : cases) {
    // Names the cell and format in each failure below, including the strict check at the end of
    // the loop.
    SCOPED_TRACE(std::string(c.cell) + " " + c.format);
    const auto date = csvimport::parseDate(c.cell, c.format, k2025);
    if (c.date != nullptr) {
      ASSERT_TRUE(date.ok()) << date.error().text();
      EXPECT_EQ(*date, c.date);
    } else {
      ASSERT_FALSE(date.ok()) << "gave " << *date;
      EXPECT_TRUE(date.error().isPublic());
      EXPECT_EQ(date.error().text(), std::string("bad date: ") + c.cell);
    }
    // Runs for accepted and refused cells alike. The strict reading returns no date, so the
    // expected answer is just whether the table gives one.
    EXPECT_EQ(csvimport::parseDateStrict(c.cell, c.format, k2025), c.date != nullptr);
  }
}

// The further notations read the same for rows and for detection: what one gives, the other
// accepts.
TEST(ParseDate, ReadsTheFurtherNotations) {
  constexpr const char* kCompact = "yyyymmdd";
  constexpr const char* kDashed = "dd-mm-yyyy";
  constexpr const char* kSlashedIso = "yyyy/mm/dd";
  // One format name covers both orders and several joiners: "3 Jan 2025", "Jan 3, 2025",
  // "03-Jan-25" and "03OCT2025" are all read with it.
  constexpr const char* kMonthName = "dd mmm yyyy";
  // Refused cells are quoted whole in this table, spaces included: "29 Feb 2025" is not shortened
  // to "29" as a slashed cell would be.
  struct Case {
    const char* cell;
    const char* format;
    const char* date;  // nullptr: refused with "bad date: " + `quoted`
    const char* quoted;
  };
  // The compact form needs exactly eight digits before the time, so seven or nine are refused. A
  // month name counts as its short or full English form, with "Sept" as well, but "Janu" is
  // neither. Text stuck to the year, as in "3 Jan 2025x", is refused by both readings, which is
  // why it can stand here while "05/03/2024abc" can not.
  const Case cases[] = {
      {"20250103", kCompact, "2025-01-03", ""},
      {"20250103 10:15", kCompact, "2025-01-03", ""},
      {"20250230", kCompact, nullptr, "20250230"},
      {"2025013", kCompact, nullptr, "2025013"},
      {"202501031", kCompact, nullptr, "202501031"},
      {"2025-01-03", kCompact, nullptr, "2025-01-03"},
      {"03-01-2025", kDashed, "2025-01-03", ""},
      {"3-1-2025", kDashed, "2025-01-03", ""},
      {"03-01-25", kDashed, "2025-01-03", ""},
      {"03-01-2025T08:00", kDashed, "2025-01-03", ""},
      {"31-04-2025", kDashed, nullptr, "31-04-2025"},
      {"03/01/2025", kDashed, nullptr, "03/01/2025"},
      {"2025/01/03", kSlashedIso, "2025-01-03", ""},
      {"2025/1/3", kSlashedIso, "2025-01-03", ""},
      {"25/01/03", kSlashedIso, nullptr, "25/01/03"},  // a year written first has four digits
      {"2025/13/03", kSlashedIso, nullptr, "2025/13/03"},
      {"3 Jan 2025", kMonthName, "2025-01-03", ""},
      {"03 January 2025", kMonthName, "2025-01-03", ""},
      {"Jan 3, 2025", kMonthName, "2025-01-03", ""},
      {"January 3 2025", kMonthName, "2025-01-03", ""},
      {"03-Jan-25", kMonthName, "2025-01-03", ""},
      {"03-OCT-25", kMonthName, "2025-10-03", ""},
      {"03OCT2025", kMonthName, "2025-10-03", ""},
      {"12 Sept 2025", kMonthName, "2025-09-12", ""},
      {"3/Jan/2025", kMonthName, "2025-01-03", ""},
      {"3 Jan 2025 14:30", kMonthName, "2025-01-03", ""},
      {"03-Jan-2025T14:30", kMonthName, "2025-01-03", ""},
      {"29 Feb 2024", kMonthName, "2024-02-29", ""},
      {"29 Feb 2025", kMonthName, nullptr, "29 Feb 2025"},
      {"3 Janu 2025", kMonthName, nullptr, "3 Janu 2025"},
      {"3 Mär 2025", kMonthName, nullptr, "3 Mär 2025"},
      {"Jan 2025", kMonthName, nullptr, "Jan 2025"},
      {"3 Jan 025", kMonthName, nullptr, "3 Jan 025"},
      {"103 Jan 2025", kMonthName, nullptr, "103 Jan 2025"},
      {"3 4 2025", kMonthName, nullptr, "3 4 2025"},
      {"3 Jan 2025x", kMonthName, nullptr, "3 Jan 2025x"},
      {"Mon 3 Jan 2025", kMonthName, nullptr, "Mon 3 Jan 2025"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.cell) + " " + c.format);
    const auto date = csvimport::parseDate(c.cell, c.format, k2025);
    if (c.date != nullptr) {
      ASSERT_TRUE(date.ok()) << date.error().text();
      EXPECT_EQ(*date, c.date);
    } else {
      ASSERT_FALSE(date.ok()) << "gave " << *date;
      EXPECT_EQ(date.error().text(), std::string("bad date: ") + c.quoted);
    }
    EXPECT_EQ(csvimport::parseDateStrict(c.cell, c.format, k2025), c.date != nullptr);
  }
  // The four first notations do not take these cells.
  for (const char* cell : {"20250103", "03-01-2025", "2025/01/03", "3 Jan 2025"}) {
    // Without a list of formats isDateCell also tries the further notations. Passing kDateFormats
    // narrows it to the first four, and detection depends on that difference to keep eight-digit
    // numbers from being taken as dates too early.
    EXPECT_TRUE(csvimport::isDateCell(cell, k2025)) << cell;
    EXPECT_FALSE(csvimport::isDateCell(cell, k2025, csvimport::kDateFormats)) << cell;
  }
}

// A two-digit year is this century's while that is at most ten years ahead, else the last one's.
TEST(ParseDate, ATwoDigitYearIsAtMostTenYearsAhead) {
  // The current year is part of each case, because the same two digits change century with it:
  // "36" is 1936 in 2025 but 2036 in 2026.
  struct Case {
    int currentYear;
    const char* cell;
    const char* date;
  };
  // The result is the latest year with those digits that is not past currentYear + 10. In 1995 the
  // limit is 2005, so "05" crosses into the next century while "06" falls back to 1906. In 2095
  // the limit is 2105 and "99" stays 2099.
  const Case cases[] = {
      {2025, "05/03/35", "2035-03-05"}, {2025, "05/03/36", "1936-03-05"},
      {2025, "05/03/00", "2000-03-05"}, {2026, "05/03/36", "2036-03-05"},
      {2030, "05/03/41", "1941-03-05"}, {1995, "05/03/05", "2005-03-05"},
      {1995, "05/03/06", "1906-03-05"}, {2095, "05/03/99", "2099-03-05"},
  };
  for (const auto& c : cases) {
    const csvimport::TwoDigitYears years(c.currentYear);
    const auto date = csvimport::parseDate(c.cell, kDayFirst, years);
    ASSERT_TRUE(date.ok()) << c.cell << " in " << c.currentYear;
    EXPECT_EQ(*date, c.date) << c.cell << " in " << c.currentYear;
  }
  // asOf takes the current year from a date text. The last day of 2020 still counts as 2020, so
  // the limit is 2030: "30" is 2030, and "31" in the next check is 1931.
  EXPECT_EQ(
      *csvimport::parseDate("05/03/30", kDayFirst, csvimport::TwoDigitYears::asOf("2020-12-31")),
      "2030-03-05");
  EXPECT_EQ(
      *csvimport::parseDate("05/03/31", kDayFirst, csvimport::TwoDigitYears::asOf("2020-12-31")),
      "1931-03-05");
}

TEST(ParseDateStrict, AcceptsOnlyWellFormedDates) {
  struct Case {
    const char* cell;
    const char* format;
    bool accepted;
  };
  // Spaces around the cell and a time after an ISO date are accepted, but leftovers after a
  // slashed or dotted date are not. The dotted form may end in one point or none, not two.
  // "05/03/2024" passes in both orders, whereas "25/03/2024" passes day first only, so such a cell
  // tells the two apart. An empty format accepts nothing.
  const Case cases[] = {
      {"2024-03-05", kIso, true},
      {" 2024-03-05T10:00 ", kIso, true},
      {"2024-03-32", kIso, false},
      {"2024-3-005", kIso, false},
      {"2024-xx-05", kIso, false},
      {"05/03/2024", kDayFirst, true},
      {"05/03/2024", kMonthFirst, true},
      {"25/03/2024", kDayFirst, true},
      {"25/03/2024", kMonthFirst, false},
      {"5/3/2024", kDayFirst, true},
      {"05/03/24", kDayFirst, true},
      {"05/03/02024", kDayFirst, true},  // digits only, any number of them
      {"05/03/2024/1", kDayFirst, false},
      {"05/03/2024abc", kDayFirst, false},
      {"05//2024", kDayFirst, false},
      {"+5/03/2024", kDayFirst, false},
      {"05.03.2024.", kDotted, true},
      {"05.03.2024", kDotted, true},
      {"05.03.2024..", kDotted, false},
      {"05.03.2024", kIso, false},
      {"", kIso, false},
      {"2024-03-05", "", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(csvimport::parseDateStrict(c.cell, c.format, k2025), c.accepted)
        << c.cell << " " << c.format;
  }
  EXPECT_TRUE(csvimport::isDateCell("05.03.25", k2025));
  // No notation may rescue the cell: it has the dotted shape, but February 2025 ends on the 28th.
  EXPECT_FALSE(csvimport::isDateCell("31.02.2025", k2025));
}

}  // namespace
}  // namespace fernbook
