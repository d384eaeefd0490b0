#include "csvimport/date.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <optional>

#include "csvimport/formats.h"
#include "csvimport/month_name_date.h"
#include "dates/dates.h"
#include "text/trim.h"

namespace fernbook::csvimport {
namespace {

namespace chr = std::chrono;

constexpr int64_t kFirstYear = 1900;
constexpr int64_t kLastYear = 2100;

// The three numbers of a date in the order the notation writes them, and the order that
// gives day, month and year.
struct Layout {
  char separator;
  size_t day;
  size_t month;
  size_t year;
};

std::optional<Layout> layoutOf(std::string_view dateFormat) {
  if (dateFormat == date_format::kIso) {
    return Layout{'-', 2, 1, 0};
  }
  if (dateFormat == date_format::kDayFirst) {
    return Layout{'/', 0, 1, 2};
  }
  if (dateFormat == date_format::kMonthFirst) {
    return Layout{'/', 1, 0, 2};
  }
  if (dateFormat == date_format::kDotted) {
    return Layout{'.', 0, 1, 2};
  }
  if (dateFormat == date_format::kCompact) {
    return Layout{'\0', 2, 1, 0};
  }
  if (dateFormat == date_format::kDayFirstDashed) {
    return Layout{'-', 0, 1, 2};
  }
  if (dateFormat == date_format::kIsoSlashed) {
    return Layout{'/', 2, 1, 0};
  }
  if (dateFormat == date_format::kMonthName) {
    return Layout{' ', 0, 1, 2};
  }
  return std::nullopt;
}

// One number of a date as the cell writes it.
struct DateNumber {
  int64_t value = 0;
  bool twoDigits = false;  // exactly two digits and no sign: a year that TwoDigitYears expands
};
using DateNumbers = std::array<DateNumber, 3>;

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
std::optional<DateNumber> scanInteger(std::string_view& text) {
  skipSpace(text);
  size_t length = !text.empty() && (text.front() == '-' || text.front() == '+') ? 1 : 0;
  const size_t digitsFrom = length;
  while (length < text.size() && text[length] >= '0' && text[length] <= '9') {
    ++length;
  }
  if (length == digitsFrom) {
    return std::nullopt;
  }
  const char* begin = text.data() + (text.front() == '+' ? 1 : 0);
  int64_t value = 0;
  const auto [end, error] = std::from_chars(begin, text.data() + length, value);
  if (error != std::errc() || end != text.data() + length) {
    return std::nullopt;  // out of range
  }
  text.remove_prefix(length);
  return DateNumber{value, digitsFrom == 0 && length == 2};
}

// Three integers, each of the first two followed directly by the separator; anything after
// the third is ignored.
std::optional<DateNumbers> scanThree(std::string_view text, char separator) {
  DateNumbers numbers{};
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

// A non-empty run of ASCII digits; values past every range in question stop growing.
std::optional<DateNumber> strictNumber(std::string_view part) {
  if (part.empty()) {
    return std::nullopt;
  }
  int64_t value = 0;
  for (char c : part) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
    value = std::min<int64_t>(value * 10 + (c - '0'), 100000);
  }
  return DateNumber{value, part.size() == 2};
}

// Exactly three parts of ASCII digits between the separators.
std::optional<DateNumbers> splitThree(std::string_view text, char separator) {
  DateNumbers numbers{};
  for (size_t i = 0; i < numbers.size(); ++i) {
    const size_t at = text.find(separator);
    const bool last = i + 1 == numbers.size();
    if (last != (at == std::string_view::npos)) {
      return std::nullopt;  // not exactly three parts
    }
    const auto number = strictNumber(text.substr(0, at));
    if (!number) {
      return std::nullopt;
    }
    numbers[i] = *number;
    text.remove_prefix(last ? text.size() : at + 1);
  }
  return numbers;
}

// "yyyymmdd": exactly eight digits.
std::optional<DateNumbers> splitCompact(std::string_view text) {
  if (text.size() != 8) {
    return std::nullopt;
  }
  const auto year = strictNumber(text.substr(0, 4));
  const auto month = strictNumber(text.substr(4, 2));
  const auto day = strictNumber(text.substr(6, 2));
  if (!year || !month || !day) {
    return std::nullopt;
  }
  return DateNumbers{DateNumber{year->value, false}, *month, *day};
}

std::optional<DateNumbers> splitMonthName(std::string_view text) {
  const auto parts = splitMonthNameDate(text);
  if (!parts) {
    return std::nullopt;
  }
  return DateNumbers{DateNumber{parts->day, false}, DateNumber{parts->month, false},
                     DateNumber{parts->year, parts->twoDigitYear}};
}

// The numbers of the further notations, which rows and detection read alike (they have no
// lenient reading).
std::optional<DateNumbers> splitFurther(std::string_view cell, std::string_view dateFormat,
                                        const Layout& layout) {
  if (dateFormat == date_format::kMonthName) {
    return splitMonthName(cell);
  }
  const std::string_view cut = cutDateText(cell);
  if (dateFormat == date_format::kCompact) {
    return splitCompact(cut);
  }
  return splitThree(cut, layout.separator);
}

bool isFurtherFormat(std::string_view dateFormat) {
  return std::find(kFurtherDateFormats.begin(), kFurtherDateFormats.end(), dateFormat) !=
         kFurtherDateFormats.end();
}

// Lets a dotted date end in a point, as in "31.12.2024."; parseDateStrict would otherwise see a
// separator after the third part and reject it.
void dropOneTrailingPoint(std::string_view& text) {
  if (text.ends_with('.')) {
    text.remove_suffix(1);
  }
}

// The date the numbers name, as YYYY-MM-DD, when it exists and its year is in range.
std::optional<std::string> existingDate(const DateNumbers& numbers, const Layout& layout,
                                        TwoDigitYears years) {
  const DateNumber& written = numbers[layout.year];
  if (layout.year == 0 && written.twoDigits) {
    return std::nullopt;  // a year written first has all four digits: "24/03/05" is day-first
  }
  const int64_t year = written.twoDigits ? years.expand(written.value) : written.value;
  const int64_t month = numbers[layout.month].value;
  const int64_t day = numbers[layout.day].value;
  if (year < kFirstYear || year > kLastYear || month < 1 || month > 12 || day < 1 || day > 31) {
    return std::nullopt;
  }
  const chr::year_month_day date{chr::year{static_cast<int>(year)},
                                 chr::month{static_cast<unsigned>(month)},
                                 chr::day{static_cast<unsigned>(day)}};
  if (!date.ok()) {
    return std::nullopt;  // past the end of its month
  }
  return dates::formatDate(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day));
}

}  // namespace

TwoDigitYears TwoDigitYears::asOf(std::string_view today) {
  int64_t year = 0;
  std::from_chars(today.data(), today.data() + std::min<size_t>(today.size(), 4), year);
  return TwoDigitYears(year);
}

std::string_view cutDateText(std::string_view text) {
  return text.substr(0, text.find_first_of(" T"));
}

Result<std::string> parseDate(std::string_view cell, std::string_view dateFormat,
                              TwoDigitYears years) {
  // A month name stands between spaces, so such a date is quoted whole.
  const std::string_view cut = dateFormat == date_format::kMonthName ? cell : cutDateText(cell);
  const auto failure = [&] { return Error::makePublic("bad date: " + std::string(cut)); };
  const auto layout = layoutOf(dateFormat);
  if (!layout) {
    return failure();
  }
  std::optional<DateNumbers> numbers;
  if (isFurtherFormat(dateFormat)) {
    numbers = splitFurther(cell, dateFormat, *layout);
  } else if (dateFormat == date_format::kIso) {
    if (isIsoShape(cut)) {
      numbers = splitThree(cut, layout->separator);
    }
  } else {
    std::string_view text = cut;
    if (dateFormat == date_format::kDotted) {
      dropOneTrailingPoint(text);
    }
    numbers = scanThree(text, layout->separator);
  }
  if (!numbers) {
    return failure();
  }
  auto date = existingDate(*numbers, *layout, years);
  if (!date) {
    return failure();
  }
  return std::move(*date);
}

bool parseDateStrict(std::string_view cell, std::string_view dateFormat, TwoDigitYears years) {
  const auto layout = layoutOf(dateFormat);
  if (!layout) {
    return false;
  }
  if (isFurtherFormat(dateFormat)) {
    const auto numbers = splitFurther(text::trimUnicodeSpace(cell), dateFormat, *layout);
    return numbers && existingDate(*numbers, *layout, years);
  }
  std::string_view text = cutDateText(text::trimUnicodeSpace(cell));
  if (dateFormat == date_format::kIso && !isIsoShape(text)) {
    return false;
  }
  if (dateFormat == date_format::kDotted) {
    dropOneTrailingPoint(text);
  }
  const auto numbers = splitThree(text, layout->separator);
  return numbers && existingDate(*numbers, *layout, years);
}

bool isDateCell(std::string_view cell, TwoDigitYears years, DateFormats formats) {
  for (const auto format : formats) {
    if (parseDateStrict(cell, format, years)) {
      return true;
    }
  }
  return false;
}

}  // namespace fernbook::csvimport
