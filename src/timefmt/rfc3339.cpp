/*
 * Writes times as UTC text and reads such text back, both through the calendar types of
 * std::chrono. parse() checks the fixed positions first, then the field ranges, then an optional
 * fraction, and hands the rest to zoneOffset, which must use up the text exactly. Any step that
 * fails ends the reading with an empty result.
 */
#include "timefmt/rfc3339.h"

#include <cstdio>

namespace fernbook::timefmt {
namespace {

using namespace std::chrono;

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Reads `count` digits at `pos` into `out`.
bool digits(std::string_view text, size_t pos, size_t count, int& out) {
  // Checked before the loop, so a text that ends early is refused without reading past its end.
  if (pos + count > text.size()) {
    return false;
  }
  out = 0;
  for (size_t i = pos; i < pos + count; ++i) {
    if (!isDigit(text[i])) {
      return false;
    }
    out = out * 10 + (text[i] - '0');
  }
  return true;
}

bool expect(std::string_view text, size_t pos, char c) {
  return pos < text.size() && text[pos] == c;
}

// The zone part at `pos` ("Z", "+hh:mm" or "-hh:mm") as an offset east of UTC.
std::optional<minutes> zoneOffset(std::string_view text, size_t pos) {
  if (pos + 1 == text.size() && text[pos] == 'Z') {
    return minutes(0);
  }
  int hh = 0;
  int mm = 0;
  // Comparing the size for equality refuses both a missing zone and anything after it, and guards
  // the reads of text[pos].
  if (pos + 6 != text.size() || (text[pos] != '+' && text[pos] != '-') ||
      !digits(text, pos + 1, 2, hh) || !expect(text, pos + 3, ':') ||
      !digits(text, pos + 4, 2, mm) || hh > 23 || mm > 59) {
    return std::nullopt;
  }
  const minutes offset = hours(hh) + minutes(mm);
  // The sign covers hours and minutes together: "-05:30" is -330 minutes.
  return text[pos] == '-' ? -offset : offset;
}

}  // namespace

TimePoint systemNow() {
  return system_clock::now();
}

std::string formatUtc(TimePoint time) {
  // floor rounds towards the past even before 1970, so secs - day is never negative: half a second
  // before 1970 gives 23:59:59 on 1969-12-31.
  const auto secs = floor<seconds>(time);
  const auto day = floor<days>(secs);
  const year_month_day ymd{day};
  const hh_mm_ss hms{secs - day};
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                static_cast<int>(hms.seconds().count()));
  return buf;
}

std::optional<TimePoint> parse(std::string_view text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  if (!digits(text, 0, 4, y) || !expect(text, 4, '-') || !digits(text, 5, 2, mo) ||
      !expect(text, 7, '-') || !digits(text, 8, 2, d) || !expect(text, 10, 'T') ||
      !digits(text, 11, 2, h) || !expect(text, 13, ':') || !digits(text, 14, 2, mi) ||
      !expect(text, 16, ':') || !digits(text, 17, 2, s)) {
    return std::nullopt;
  }
  const year_month_day date{year(y), month(static_cast<unsigned>(mo)),
                            day(static_cast<unsigned>(d))};
  // ok() knows month lengths and leap years, so 2025-02-29 is refused.
  if (!date.ok() || h > 23 || mi > 59 || s > 59) {
    return std::nullopt;
  }
  size_t pos = 19;
  nanoseconds fraction(0);
  if (expect(text, pos, '.')) {
    ++pos;
    const size_t first = pos;
    // The worth of the first decimal in nanoseconds: ".25" adds 200,000,000 and 50,000,000. After
    // nine digits the scale is 0, so further digits are accepted but add nothing.
    long long scale = 100'000'000;
    while (pos < text.size() && isDigit(text[pos])) {
      fraction += nanoseconds((text[pos] - '0') * scale);
      scale /= 10;
      ++pos;
    }
    if (pos == first) {
      return std::nullopt;
    }
  }
  const auto offset = zoneOffset(text, pos);
  if (!offset) {
    return std::nullopt;
  }
  // Working on time points lets the offset cross midnight: 00:30 at +01:00 becomes 23:30 UTC of
  // the day before.
  const auto local = sys_days(date) + hours(h) + minutes(mi) + seconds(s);
  return time_point_cast<system_clock::duration>(local - *offset + fraction);
}

}  // namespace fernbook::timefmt
