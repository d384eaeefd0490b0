/*
 * Checks that formatting gives UTC text in whole seconds and that parsing accepts zones and
 * fractions but rejects near misses, with expected times built from calendar fields by at.
 */
#include "timefmt/rfc3339.h"

#include <gtest/gtest.h>

namespace fernbook::timefmt {
namespace {

using namespace std::chrono;

TimePoint at(int y, unsigned m, unsigned d, int hh, int mm, int ss) {
  return sys_days(year(y) / month(m) / day(d)) + hours(hh) + minutes(mm) + seconds(ss);
}

// The 999 milliseconds are dropped, not rounded up to :03.
TEST(Rfc3339, FormatsUtcWholeSeconds) {
  EXPECT_EQ(formatUtc(at(2025, 3, 7, 8, 15, 2) + milliseconds(999)), "2025-03-07T08:15:02Z");
  EXPECT_EQ(formatUtc(at(1999, 12, 31, 23, 59, 59)), "1999-12-31T23:59:59Z");
}

// The offset is subtracted to reach UTC: 09:15:02+01:00 and 00:15:02-08:00 are both 08:15:02Z.
TEST(Rfc3339, ParsesZonesAndFractions) {
  const struct Case {
    const char* text;
    TimePoint want;
  } cases[] = {
      {"2025-03-07T08:15:02Z", at(2025, 3, 7, 8, 15, 2)},
      {"2025-03-07T09:15:02+01:00", at(2025, 3, 7, 8, 15, 2)},
      {"2025-03-07T00:15:02-08:00", at(2025, 3, 7, 8, 15, 2)},
      {"2025-03-07T08:15:02.5Z", at(2025, 3, 7, 8, 15, 2) + milliseconds(500)},
      {"2024-02-29T00:00:00Z", at(2024, 2, 29, 0, 0, 0)},
  };
  for (const auto& c : cases) {
    const auto got = parse(c.text);
    ASSERT_TRUE(got.has_value()) << c.text;
    EXPECT_EQ(*got, c.want) << c.text;
  }
}

// Most texts differ from a valid one in a single point; February 29 fails for 2025 though the leap
// year 2024 passes above.
TEST(Rfc3339, RejectsWhatIsNotATime) {
  for (const char* text :
       {"", "2025-03-07", "2025-03-07 08:15:02Z", "2025-03-07T08:15:02", "2025-03-07T08:15Z",
        "2025-02-29T00:00:00Z", "2025-13-01T00:00:00Z", "2025-03-07T24:00:00Z",
        "2025-03-07T08:60:00Z", "2025-03-07T08:15:02.Z", "2025-03-07T08:15:02+0100",
        "2025-03-07T08:15:02Zjunk", "2025-03-07t08:15:02z"}) {
    EXPECT_FALSE(parse(text).has_value()) << text;
  }
}

}  // namespace
}  // namespace fernbook::timefmt
