/*
 * Reads date cells in two ways: a lenient reading that gives back YYYY-MM-DD, and a strict
 * yes-or-no test for guessing a column's notation. Both cut off the time of day first and then
 * take the separator and the order of the parts from one layout table, with the ISO notation
 * handled apart. The strict test also trims Unicode white space before the cut. The lenient
 * reading does not, so a cell that starts with a space is cut to nothing and fails.
 */
#include "csvimport/date.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <optional>

#include "csvimport/formats.h"
#include "text/trim.h"

namespace fernbook::csvimport {
namespace {

// The three numbers of a date in the order the notation writes them, and the order that
// gives day, month and year.
struct Layout {
  char separator;
  // Positions 0 to 2 in the written order, not values: month-first has day at 1 and month at 0, so
  // 12/31/2024 gives day 31 and month 12.
  int day;
  int month;
  int year;
};

// Gives nothing for the ISO format as well as for an unknown one, so callers must handle ISO
// before they take an empty result as a failure.
std::optional<Layout> layoutOf(std::string_view dateFormat) {
  if (dateFormat == date_format::kDayFirst) {
    return Layout{'/', 0, 1, 2};
  }
  if (dateFormat == date_format::kMonthFirst) {
    return Layout{'/', 1, 0, 2};
  }
  if (dateFormat == date_format::kDotted) {
    return Layout{'.', 0, 1, 2};
  }
  return std::nullopt;
}

// Looks only at the length and the two hyphens. parseDate returns text of this shape unchanged,
// while parseDateStrict goes on to check digits and ranges.
bool isIsoShape(std::string_view text) {
  return text.size() == 10 && text[4] == '-' && text[7] == '-';
}

// Skips white space before a number, as a formatted scan does; a line break is no such space.
void skipSpace(std::string_view& text) {
  while (!text.empty()) {
    int32_t next = 0;
    UChar32 c = 0;
    U8_NEXT(text.data(), next, static_cast<int32_t>(text.size()), c);
    // U8_NEXT gives a negative value for ill-formed UTF-8; that ends the skipping, and scanInteger
    // then fails because no digit follows.
    if (c < 0 || c == '\n' || !u_isUWhiteSpace(c)) {
      return;
    }
    text.remove_prefix(static_cast<size_t>(next));
  }
}

// Reads an optionally signed decimal integer from the front of `text`, like scanf's %d.
std::optional<int64_t> scanInteger(std::string_view& text) {
  skipSpace(text);
  size_t length = !text.empty() && (text.front() == '-' || text.front() == '+') ? 1 : 0;
  const size_t digitsFrom = length;
  while (length < text.size() && text[length] >= '0' && text[length] <= '9') {
    ++length;
  }
  if (length == digitsFrom) {
    return std::nullopt;
  }
  // std::from_chars accepts a leading minus but not a plus, so the plus is stepped over here while
  // `length` still counts it.
  const char* begin = text.data() + (text.front() == '+' ? 1 : 0);
  int64_t value = 0;
  const auto [end, error] = std::from_chars(begin, text.data() + length, value);
  if (error != std::errc() || end != text.data() + length) {
    return std::nullopt;  // out of range
  }
  text.remove_prefix(length);
  return value;
}

// Three integers, each of the first two followed directly by the separator; anything after
// the third is ignored.
std::optional<std::array<int64_t, 3>> scanThree(std::string_view text, char separator) {
  std::array<int64_t, 3> numbers{};
  for (size_t i = 0; i < numbers.size(); ++i) {
    const auto number = scanInteger(text);
    if (!number) {
      return std::nullopt;
    }
    numbers[i] = *number;
    if (i + 1 < numbers.size()) {
      if (text.empty() || text.front() != separator) {
        return std::nullopt;
      }
      text.remove_prefix(1);
    }
  }
  return numbers;
}

// The widths are minimums: 5, 3 and 2024 give 2024-03-05, and longer numbers are kept whole. Three
// 64-bit values take at most 20 characters each, so with the hyphens and the final null 63 of the
// 80 bytes are enough.
std::string formatDate(int64_t year, int64_t month, int64_t day) {
  char out[80];
  std::snprintf(out, sizeof out, "%04lld-%02lld-%02lld", static_cast<long long>(year),
                static_cast<long long>(month), static_cast<long long>(day));
  return out;
}

// A non-empty run of ASCII digits; values past every range in question stop growing.
std::optional<int> strictNumber(std::string_view part) {
  if (part.empty()) {
    return std::nullopt;
  }
  int value = 0;
  for (char c : part) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
    // The cap keeps the next step at 1000009 or less, so int cannot overflow however long the run
    // is, and the capped value still fails the range tests.
    value = std::min(value * 10 + (c - '0'), 100000);
  }
  return value;
}

// Lets a dotted date end in a point, as in "31.12.2024."; parseDateStrict would otherwise see a
// separator after the third part and reject it.
void dropOneTrailingPoint(std::string_view& text) {
  if (text.ends_with('.')) {
    text.remove_suffix(1);
  }
}

}  // namespace

std::string_view cutDateText(std::string_view text) {
  return text.substr(0, text.find_first_of(" T"));
}

Result<std::string> parseDate(std::string_view cell, std::string_view dateFormat) {
  const std::string_view cut = cutDateText(cell);
  const auto failure = [&] { return Error::makePublic("bad date: " + std::string(cut)); };
  if (dateFormat == date_format::kIso) {
    return isIsoShape(cut) ? Result<std::string>(std::string(cut)) : failure();
  }
  const auto layout = layoutOf(dateFormat);
  if (!layout) {
    return failure();
  }
  std::string_view text = cut;
  if (dateFormat == date_format::kDotted) {
    dropOneTrailingPoint(text);
  }
  const auto numbers = scanThree(text, layout->separator);
  if (!numbers) {
    return failure();
  }
  const auto& n = *numbers;
  return formatDate(n[static_cast<size_t>(layout->year)], n[static_cast<size_t>(layout->month)],
                    n[static_cast<size_t>(layout->day)]);
}

bool parseDateStrict(std::string_view cell, std::string_view dateFormat) {
  std::string_view text = cutDateText(text::trimUnicodeSpace(cell));
  Layout layout{'-', 2, 1, 0};
  if (dateFormat == date_format::kIso) {
    if (!isIsoShape(text)) {
      return false;
    }
  } else if (const auto other = layoutOf(dateFormat)) {
    layout = *other;
    if (dateFormat == date_format::kDotted) {
      dropOneTrailingPoint(text);
    }
  } else {
    return false;
  }
  std::array<int, 3> numbers{};
  for (size_t i = 0; i < numbers.size(); ++i) {
    const size_t at = text.find(layout.separator);
    const bool last = i + 1 == numbers.size();
    // The first two parts need a separator after them and the last must have none: 1/2 fails at
    // the second part, 1/2/2024/4 at the third.
    if (last != (at == std::string_view::npos)) {
      return false;  // not exactly three parts
    }
    const auto number = strictNumber(text.substr(0, at));
    if (!number) {
      return false;
    }
    numbers[i] = *number;
    text.remove_prefix(last ? text.size() : at + 1);
  }
  const int day = numbers[static_cast<size_t>(layout.day)];
  const int month = numbers[static_cast<size_t>(layout.month)];
  const int year = numbers[static_cast<size_t>(layout.year)];
  return month >= 1 && month <= 12 && day >= 1 && day <= 31 && year >= 1900 && year <= 2100;
}

bool isDateCell(std::string_view cell) {
  for (const auto format : kDateFormats) {
    if (parseDateStrict(cell, format)) {
      return true;
    }
  }
  return false;
}

}  // namespace fernbook::csvimport
