/*
 * Reads amount text into plain decimal form under each format's rules. The three format functions
 * differ only in the Syntax switches they pass to readAmount, which takes off the sign, finds the
 * decimal mark, checks the digits on both sides and joins them again. Text that breaks a rule
 * gives nullopt instead of a best guess. Negating and converting to a double expect text already
 * in that plain form.
 */
#include "statements/amount_text.h"

#include <charconv>

#include "csvimport/amount.h"
#include "text/trim.h"

namespace fernbook::statements {
namespace {

// Past these a figure is not a bank's amount but a misread field.
constexpr size_t kMaxIntegerDigits = 15;
constexpr size_t kMaxFractionDigits = 10;

struct Syntax {
  bool sign = false;
  bool commaDecimal = false;
  bool groupingCommas = false;
  bool bareFraction = false;
};

// True for empty text too, so callers check for emptiness themselves.
bool allDigits(std::string_view text) {
  for (char c : text) {
    if (c < '0' || c > '9') {
      return false;
    }
  }
  return true;
}

// Looks for a nonzero digit, so 0, 0.00 and -0.0 all count as zero.
bool isZero(std::string_view amount) {
  return amount.find_first_of("123456789") == std::string_view::npos;
}

std::optional<std::string> readAmount(std::string_view text, Syntax syntax) {
  text = text::trimSpace(text);
  bool negative = false;
  if (syntax.sign && !text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  size_t mark = text.find('.');
  if (syntax.commaDecimal) {
    const size_t comma = text.find(',');
    if (comma != std::string_view::npos && mark != std::string_view::npos) {
      return std::nullopt;  // two kinds of mark
    }
    // npos is the largest size_t, so min picks the mark that was found, or npos when there is
    // neither.
    mark = std::min(mark, comma);
  }
  std::string_view integer = text.substr(0, mark);
  const std::string_view fraction =
      mark == std::string_view::npos ? std::string_view() : text.substr(mark + 1);
  if (mark != std::string_view::npos && (fraction.empty() || !allDigits(fraction))) {
    return std::nullopt;  // no digits after the mark, or a second mark
  }
  std::string digits;
  if (integer.empty()) {
    if (!syntax.bareFraction || mark == std::string_view::npos) {
      return std::nullopt;
    }
    digits = "0";
  } else if (syntax.groupingCommas) {
    auto ungrouped = csvimport::stripGrouping(integer, ',');
    if (!ungrouped) {
      return std::nullopt;
    }
    digits = std::move(*ungrouped);
  } else if (allDigits(integer)) {
    digits = integer;
  } else {
    return std::nullopt;
  }
  // Drops leading zeros but keeps the last digit: 007 becomes 7 and 000 becomes 0. This comes
  // before the length check, so padding does not count against the limit.
  const size_t significant = std::min(digits.find_first_not_of('0'), digits.size() - 1);
  digits.erase(0, significant);
  if (digits.size() > kMaxIntegerDigits || fraction.size() > kMaxFractionDigits) {
    return std::nullopt;
  }
  std::string out;
  out.reserve(digits.size() + fraction.size() + 2);
  out += digits;
  if (!fraction.empty()) {
    out += '.';
    out += fraction;
  }
  // A negative zero loses its sign: -0.00 gives 0.00, while the OFX text -.50 gives -0.50.
  return negative && !isZero(out) ? "-" + out : out;
}

}  // namespace

std::optional<std::string> ofxAmount(std::string_view text) {
  return readAmount(text, {.sign = true, .commaDecimal = true, .bareFraction = true});
}

std::optional<std::string> qifAmount(std::string_view text) {
  return readAmount(text, {.sign = true, .groupingCommas = true});
}

std::optional<std::string> camtAmount(std::string_view text) {
  return readAmount(text, {});
}

std::string negateAmount(std::string_view amount) {
  if (amount.starts_with('-')) {
    return std::string(amount.substr(1));
  }
  return isZero(amount) ? std::string(amount) : "-" + std::string(amount);
}

double amountValue(std::string_view amount) {
  double value = 0;
  // from_chars ignores the locale, and value stays 0 when no number can be read.
  std::from_chars(amount.data(), amount.data() + amount.size(), value);
  return value;
}

}  // namespace fernbook::statements
