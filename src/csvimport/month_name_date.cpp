/*
 * Splits a date that spells its month in English into day, month and year. Tokens are cut one
 * after another from the front of a shrinking view, and whether the first is letters or digits
 * decides which of the first two is the month. If one part fails to parse, the whole date is
 * refused; a day such as 31 in February still passes here.
 */
#include "csvimport/month_name_date.h"

#include <array>
#include <string>

#include "text/ascii.h"

namespace fernbook::csvimport {
namespace {

constexpr std::array<std::string_view, 12> kMonthNames{
    "january", "february", "march",     "april",   "may",      "june",
    "july",    "august",   "september", "october", "november", "december"};

bool isLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

bool isSeparator(char c) {
  return c == ' ' || c == '-' || c == '/' || c == '.' || c == ',';
}

std::optional<int64_t> monthOf(std::string_view word) {
  const std::string lower = text::lowerAscii(std::string(word));
  for (size_t i = 0; i < kMonthNames.size(); ++i) {
    const std::string_view name = kMonthNames[i];
    // Index 8 is September, which has a second short form: "sep", "sept" and "september" give 9,
    // while "janu" gives nothing.
    if (lower == name || lower == name.substr(0, 3) || (i == 8 && lower == "sept")) {
      return static_cast<int64_t>(i + 1);
    }
  }
  return std::nullopt;
}

// The next run of letters or of digits, after the separators before it.
std::string_view nextToken(std::string_view& text) {
  size_t at = 0;
  while (at < text.size() && isSeparator(text[at])) {
    ++at;
  }
  if (at == text.size()) {
    return {};
  }
  // The first character fixes the token's kind, so "3Jan2025" splits into "3", "Jan" and "2025"
  // without separators.
  const bool digits = isDigit(text[at]);
  if (!digits && !isLetter(text[at])) {
    return {};
  }
  size_t end = at;
  while (end < text.size() && (digits ? isDigit(text[end]) : isLetter(text[end]))) {
    ++end;
  }
  const std::string_view token = text.substr(at, end - at);
  text.remove_prefix(end);
  return token;
}

// The callers' minimum of at least 1 keeps front() off an empty view, and the maximum keeps the
// value from overflowing.
std::optional<int64_t> number(std::string_view digits, size_t minSize, size_t maxSize) {
  if (digits.size() < minSize || digits.size() > maxSize || !isDigit(digits.front())) {
    return std::nullopt;
  }
  int64_t value = 0;
  for (const char c : digits) {
    if (!isDigit(c)) {
      return std::nullopt;
    }
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

std::optional<MonthNameDate> splitMonthNameDate(std::string_view text) {
  std::array<std::string_view, 3> tokens;
  for (auto& token : tokens) {
    token = nextToken(text);
    if (token.empty()) {
      return std::nullopt;
    }
  }
  // "2025 10:30" and "2025T10:30" pass; "2025-10" does not.
  if (!text.empty() && text.front() != ' ' && text.front() != 'T') {
    return std::nullopt;
  }
  const bool monthFirst = isLetter(tokens[0].front());
  const auto month = monthOf(tokens[monthFirst ? 0 : 1]);
  const auto day = number(tokens[monthFirst ? 1 : 0], 1, 2);
  const std::string_view yearText = tokens[2];
  // The size test shuts out three digits, which number's range of 2 to 4 would accept.
  const auto year =
      yearText.size() == 2 || yearText.size() == 4 ? number(yearText, 2, 4) : std::nullopt;
  if (!month || !day || !year) {
    return std::nullopt;
  }
  return MonthNameDate{*day, *month, *year, yearText.size() == 2};
}

}  // namespace fernbook::csvimport
